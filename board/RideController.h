#pragma once
// One ride piece of the board's fixed pool. The logical tier and skin (_tier, _skinIndex) are
// separate from the picture: SetTier changes only the logical values, and the picture follows
// when ApplyTier or SetTierImmediate runs, so a move can change tiers at once and show them when
// the slide has ended. Tier 0 is an empty piece with its picture hidden.
//
// Scene object ("RideAnchor/Ride"): the piece's origin is the ground point it stands on; the
// picture is the first SpriteRenderer on the piece or below it (raised so the ride's base sits
// on the tile); the child "Canvas" holds the tier label "Canvas/TierText" (a Text).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/util/Math.h"

class GameObject;
class SpriteRenderer;
class Text;
class TileController;

class RideController : public Component {
    QUILLBY_COMPONENT(RideController)
public:
    RideController() = default;

    void Awake() override;
    void RemapReferences(const CloneMap& map) override;

    // Sets tier and skin and shows them: tier 0 hides the picture, any other tier shows the
    // catalogue's picture for (tier, skinIndex).
    void SetTierImmediate(int tier, int skinIndex);
    // Sets the logical tier and skin only.
    void SetTier(int tier, int skinIndex);
    // Shows the logical tier and skin: SetTierImmediate(_tier, _skinIndex).
    void ApplyTier();
    int GetTier() const { return _tier; }
    int GetSkinIndex() const { return _skinIndex; }

    void SetRideColor(Color color);  // tints the picture
    Color GetRideColor() const;
    void SetIsMerged(bool isMerged) { _isMerged = isMerged; }
    bool GetIsMerged() const { return _isMerged; }

    // Shows the tier label with the text of _tier, or hides it.
    void SetOnOffTierText(bool isOn);
    bool IsTierTextOn() const;
    std::string GetTierLabel() const;  // the label's text; empty without a label

    // The tile that last received the piece; kept when the piece returns to the pool.
    TileController* GetTile() const { return _tile; }
    void SetTile(TileController* tile) { _tile = tile; }
    // Where the piece slides in the current move; null when it does not move.
    TileController* GetTargetTile() const { return _targetTile; }
    void SetTargetTile(TileController* tile) { _targetTile = tile; }
    // The piece's place in the board's SlideAnimator list, -1 while it is not animated (a copy
    // starts outside the list).
    int GetSlideSlot() const { return _slideSlot; }
    void SetSlideSlot(int slot) { _slideSlot = slot; }

    // The shown picture state, for checks: whether a picture is drawn, and the tier and skin it
    // shows (0, 0 when hidden).
    bool IsPictureShown() const;
    int GetShownTier() const { return _shownTier; }
    int GetShownSkinIndex() const { return _shownSkinIndex; }

private:
    SpriteRenderer* _rideSprite = nullptr;
    int _tier = 0;
    bool _isMerged = false;
    TileController* _tile = nullptr;
    TileController* _targetTile = nullptr;
    int _skinIndex = 0;
    GameObject* _rideTierCanvas = nullptr;
    Text* _tierText = nullptr;

    int _shownTier = 0;
    int _shownSkinIndex = 0;
    InstanceState<int> _slideSlot{-1};
};
