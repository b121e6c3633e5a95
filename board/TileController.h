#pragma once
// One cell of the board: its picture, its four neighbours (indexed by Direction 0 to 3, absent
// ones null) and the ride standing on it.
//
// Scene properties: `sprites` (list of picture paths, one per season look: 0 normal, 1 winter;
// SetTileSprite picks one). The tile's picture is the SpriteRenderer on the tile's object.
#include <array>
#include <string>
#include <vector>

#include "board/Direction.h"
#include "board/RideController.h"
#include "engine/core/Component.h"
#include "engine/util/Math.h"

class Sprite;
class SpriteRenderer;

class TileController : public Component {
    QUILLBY_COMPONENT(TileController)
public:
    TileController() = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Awake() override;
    void RemapReferences(const CloneMap& map) override;

    // Sets the ride; a present ride gets this tile as its tile and, with isSetPos, is placed at
    // the tile's local position at once.
    void SetRide(RideController* ride, bool isSetPos) {
        _ride = ride;
        if (!ride) return;
        ride->SetTile(this);
        if (isSetPos) PlaceRide(ride);
    }
    RideController* GetRide() const { return _ride; }
    // Neighbour slots for Direction 0 to 3; other values are ignored (Get gives null).
    void SetNearbyTile(Direction dir, TileController* tile);
    TileController* GetNearbyTile(Direction dir) const;
    void SetTileColor(Color color);  // tints the tile picture
    Color GetTileColor() const;
    // Shows picture `index` of the `sprites` list (the season look); an index outside it is
    // logged and ignored.
    void SetTileSprite(int index);
    int GetTileSpriteIndex() const { return _tileSpriteIndex; }

private:
    void PlaceRide(RideController* ride);  // the ride's picture onto this tile
    SpriteRenderer* _tileSprite = nullptr;
    std::array<TileController*, 4> _nearbyTile{};
    RideController* _ride = nullptr;
    std::vector<Sprite*> _tileSpriteList;
    int _tileSpriteIndex = 0;
};
