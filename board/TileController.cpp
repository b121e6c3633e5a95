#include "board/TileController.h"

#include "board/RideController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(TileController)

void TileController::Load(const nlohmann::json& props, LoadContext& ctx) {
    std::vector<std::string> paths;
    if (ctx.Read(props, "sprites", paths)) {
        _tileSpriteList.clear();
        for (const std::string& path : paths) _tileSpriteList.push_back(Sprite::Get(path));
    }
}

void TileController::Awake() { _tileSprite = GetGameObject()->RequireComponent<SpriteRenderer>(); }

void TileController::RemapReferences(const CloneMap& map) {
    // A renderer that is unset or whose object was not copied becomes null; SetTileSprite can bind
    // it again.
    auto it = _tileSprite ? map.find(_tileSprite->GetGameObject()) : map.end();
    _tileSprite = it == map.end() ? nullptr : it->second->GetComponent<SpriteRenderer>();
}

void TileController::PlaceRide(RideController* ride) {
    ride->GetGameObject()->SetLocalPosition(GetGameObject()->GetLocalPosition());
}

void TileController::SetNearbyTile(Direction dir, TileController* tile) {
    const int index = static_cast<int>(dir);
    if (index >= 0 && index < 4) _nearbyTile[static_cast<size_t>(index)] = tile;
}

TileController* TileController::GetNearbyTile(Direction dir) const {
    const int index = static_cast<int>(dir);
    return index >= 0 && index < 4 ? _nearbyTile[static_cast<size_t>(index)] : nullptr;
}

void TileController::SetTileColor(Color color) {
    if (_tileSprite) _tileSprite->SetColor(color);
}

Color TileController::GetTileColor() const { return _tileSprite ? _tileSprite->GetColor() : Color::White(); }

void TileController::SetTileSprite(int index) {
    if (index < 0 || index >= static_cast<int>(_tileSpriteList.size())) {
        Log::Error("BOARD: tile \"" + GetGameObject()->GetName() + "\" has no picture " + std::to_string(index));
        return;
    }
    // Stored even if no renderer is found, so the index tells the look chosen, not that it is
    // drawn.
    _tileSpriteIndex = index;
    // The board may set the look before this tile has woken.
    if (!_tileSprite) _tileSprite = GetGameObject()->GetComponent<SpriteRenderer>();
    if (_tileSprite) _tileSprite->SetSprite(_tileSpriteList[static_cast<size_t>(index)]);
}
