#pragma once
// One card of the collection browser: a tier card of the carousel or a skin slot of the row
// below it. It shows one skin of a tier: the rarity pictures and label, the ride picture (a grey
// silhouette while not owned), the fee and energy yield at the player's level, the level stars,
// the copies gauge toward the next level (MAX at level 5) and the two new badges; or, for an
// empty slot, the closed card.
//
// Scene object: "Opened" and "Closed"; under "Opened": "Ride_Background", "Bottom_Cover",
// "Ride", "RarityText0" to "RarityText2", "UnlockedAnchor", "LockedAnchor", "Badege_New",
// "Badge_New_Noti", "SelectedImage"; under "UnlockedAnchor": "CoinText", "SkillText",
// "Text_Level", "Star/Star0" to "Star/Star4", "Gauge/Max", "Gauge/Image_Bar", "Gauge/Text".
// A Button on the card object itself.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

class RideItemUIController : public Component {
    QUILLBY_COMPONENT(RideItemUIController)
public:
    static constexpr int kStarCount = 5;
    static constexpr int kRarityCount = 3;
    static constexpr float kGaugeWidth = 230;    // the copies bar when full
    static constexpr float kGaugeMinWidth = 26;  // the bar never shrinks below this
    static constexpr float kGaugeX = -115;
    static constexpr float kGaugeY = -239;
    static constexpr float kStarRowHalfWidth = 70;  // half of five stars 28 apart
    static constexpr int kMaxLevelRequiredCount = 100;

    RideItemUIController() = default;
    RideItemUIController(const RideItemUIController&) = default;

    void Awake() override;

    // Shows skin skinIndex of tier with the player's level, copies and values.
    void SetItemUI(int tier, int skinIndex, bool isNewRide, bool isNewSkin);
    // The empty slot: "Closed" shown, "Opened" hidden, not interactable.
    void SetClose();
    // A card of the skin grid, drawn at a fraction of its size: it leaves out the yields, the
    // level row, the copy count (its bar stays) and the "not found" line (the lock, moved onto
    // the silhouette, tells it), and draws the rarity word larger in the bottom cover, so that
    // what it shows stays above 9 pt on the phone and the rarity reads by its word, not its colour.
    void SetCompact(bool isCompact) { _isCompact = isCompact; }

    // The fee label of a fee fraction: fee x 10000 rounded half to even, then / 100, with "%".
    static std::string FormatFee(float fee);
    // An energy yield as a plain number (no decimals when whole).
    static std::string FormatNumber(float value);

    Button* GetButton() const { return _button; }
    GameObject* GetSelectedImageObject() const { return _selectedImage; }
    // The selection frame's opacity: opaque white on the centred card, transparent elsewhere.
    void SetSelectedImageAlpha(float alpha);

private:
    void ApplyCompact();

    bool _isCompact = false;
    InstanceState<Button*> _button;
    InstanceState<GameObject*> _opened;
    InstanceState<GameObject*> _closed;
    InstanceState<Image*> _rideBackground;
    InstanceState<Image*> _bottomCover;
    InstanceState<Image*> _rideImage;
    InstanceState<std::array<GameObject*, kRarityCount>> _rarityTextList{};
    InstanceState<GameObject*> _unlockedAnchor;
    InstanceState<GameObject*> _lockedAnchor;
    InstanceState<GameObject*> _newSkinBadge;
    InstanceState<GameObject*> _newRideBadge;
    InstanceState<GameObject*> _selectedImage;
    InstanceState<Text*> _coinText;
    InstanceState<Text*> _skillText;
    InstanceState<Text*> _levelText;
    InstanceState<GameObject*> _starObj;
    InstanceState<std::array<Image*, kStarCount>> _starList{};
    InstanceState<GameObject*> _gaugeMax;
    InstanceState<RectTransform*> _gaugeBar;
    InstanceState<Text*> _gaugeText;
};
