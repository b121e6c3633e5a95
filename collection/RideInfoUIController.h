#pragma once
// The ride collection tab ("RideInfoTab"): a horizontal carousel of one card per tier of the
// catalogue that snaps to a card, the name line of the centred tier, a row of eight skin slots of
// that tier with levels, copies, fees and yields, and the found counter (owned skins over all
// skins). A tap on an owned skin's slot puts that skin on the tier's rides on the board. Settling
// the carousel on a tier clears the new badges of its skins, and the tab's badge once none is
// left anywhere.
//
// Carousel: the content's anchored x rests at -346 x (tier - 1) for the centred tier. A press stops
// every motion and starts the scroll watcher (scales the cards near the centre, the SkinSwipe cue
// when another tier passes it); while the content glides, one snap watcher waits until the speed
// drops below 300 and starts the position fix, an ease-in-out glide of one second per card to the
// nearest rest; a tap (no motion, under 10 pixels from the press) glides five times faster to the
// tapped card. Both end with the settle steps.
//
// Scene objects: "Scroll View_Horizontal" (a ScrollView) with "Viewport/Content/RideItem" (card
// 0 and the template of the others), "Viewport/StartPosAnchor", "Viewport/PickImage" and
// "Viewport/PointerArea" (the carousel's pointer events); "NameText", "Image_Highlight",
// "FOUND/Text_Count", "Bg_Lower/SkinItemAnchor/SkinItem0" to "SkinItem7" (RideItemUIController
// cards with Buttons) and "Bg_Lower/Image_Selected".
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"

class AnimationPlayer;
class Button;
class GameObject;
class Image;
class RectTransform;
class RideItemUIController;
class ScrollView;
class Text;

class RideInfoUIController : public Component, public SharedInstance<RideInfoUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(RideInfoUIController)
public:
    static constexpr int kSkinSlotCount = 8;
    static constexpr float _rideItemDistX = 346;  // canvas units between neighbouring cards
    static constexpr float kSelectedScale = 1.2f;
    static constexpr float kSnapSpeed = 300;   // canvas units per second
    static constexpr float kTapDistance = 10;  // screen pixels
    static constexpr float kTapSpeedUp = 5;
    // Cards nearer the centre than this grow toward 1.2: three world units of the play camera
    // (2 x 11.05 world units span the 2436-unit canvas height).
    static constexpr float kScaleRange = 3 * 2436 / (2 * 11.05f);
    static constexpr Color kSilhouette{0.27058825f, 0.27058825f, 0.27058825f, 1};

    RideInfoUIController() = default;
    RideInfoUIController(const RideInfoUIController&) = default;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Redraws every tier card and the found counter.
    void RefreshRideInfoUI();
    // A skin of tier changed (a lottery copy or use): the cards; for the selected tier also its
    // slots, the marker and the name line.
    void GatchaNewNotiRefresh(int tier);
    // Fills the eight slots for tier; with isAnimation the row plays "Card_Show_align".
    void SetSkinInfo(int tier, bool isAnimation);
    // A tap on skin slot k: an owned skin becomes the tier's skin on the board.
    void OnSkinItemButton(int skinIndex);

    // The carousel's pointer events (screen pixels).
    void PointerDown(Vec2 screenPoint);
    void PointerDrag();
    void PointerClick(Vec2 screenPoint);

    // The tier whose rest position is nearest to the content position x (ties to the lower
    // tier), within 1 to the catalogue's tier count.
    int GetCenteredTier(float x) const;
    static float GetRestPosition(int tier) { return -_rideItemDistX * static_cast<float>(tier - 1); }

    int GetSelectedTier() const { return _selectedTier; }
    ScrollView* GetScrollRect() const { return _scrollRect; }
    float GetContentX() const;
    RideItemUIController* GetRideItem(int index) const;  // card index = tier - 1
    int GetRideItemCount() const { return static_cast<int>(_rideItemList->size()); }
    RideItemUIController* GetSkinItem(int index) const;
    bool IsSettling() const;  // a snap watcher, position fix or tap move is under way

private:
    void BuildCarousel();
    void SetNameText(int tier);
    void MoveSelectedImage(int skinIndex);
    void SetContentX(float x);
    void StopMotion();
    void ScaleCards(float contentX);
    void Settle(int tier);
    Sequence ScrollWatcher();
    Sequence SnapWatcher();
    Sequence PositionFix(float target, float speed, bool isFix);

    InstanceState<ScrollView*> _scrollRect;
    InstanceState<RectTransform*> _contentRect;
    InstanceState<GameObject*> _baseRideItem;
    InstanceState<Text*> _nameText;
    InstanceState<RectTransform*> _startPosAnchor;
    InstanceState<float> _startPosOffset{0};
    InstanceState<int> _selectedTier{1};
    InstanceState<GameObject*> _skinAnchor;
    InstanceState<AnimationPlayer*> _skinAnchorAni;
    InstanceState<std::array<Button*, kSkinSlotCount>> _skinItemButton{};
    InstanceState<std::array<RideItemUIController*, kSkinSlotCount>> _skinItemList{};
    InstanceState<RectTransform*> _selectedImage;
    InstanceState<AnimationPlayer*> _highlightImage;
    InstanceState<Text*> _foundSkinCountText;
    InstanceState<RectTransform*> _pickImage;
    InstanceState<Vec2> _currPos;
    InstanceState<Vec2> _oldPos;
    InstanceState<int> _prevScrollTier{-1};
    InstanceState<std::vector<RideItemUIController*>> _rideItemList;
    InstanceState<bool> _isBuilt{false};
    InstanceState<SequenceHandle> _scrollHandle;
    InstanceState<SequenceHandle> _snapHandle;
    InstanceState<SequenceHandle> _fixHandle;
    InstanceState<SequenceHandle> _tapHandle;
};
