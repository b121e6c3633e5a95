#pragma once
// The lottery tab ("GatchaTab"): the short show around each draw of the skin lottery. What a draw
// costs is GatchaPayment's, what it draws and keeps GatchaDraw's (with GatchaRule); the truck and
// the box are a GatchaBoxView, the stats panel a GatchaStatsView and the counter toward the
// guaranteed draw a GatchaSlotView.
//
// A draw is paid with 1000 coins or the daily free draw and saved; the truck brings a box (the
// special box for the guaranteed AMAZING draw) that shakes until tapped, at the earliest 1.5 s
// later; the box bursts open on the drawn ride, and one second later the copy is revealed and the
// stats panel fades in with rarity, level stars, fee, energy yield and the copies gauge, which
// fills over one second; a level-up pops its mark and lights the next star; a copy of a level-5
// skin pays 100, 300 or 500 coins by rarity and opens the reward popup. Then the draw button
// returns lower down (or the not-enough-coins button) with the use button, which puts the skin on
// the board's rides of its tier. While a draw runs the tabs are locked and the back key does
// nothing.
//
// Scene objects below the panel (all required; those of the box, the stats panel and the counter
// are listed with their views): "TitleText", "Image_BlackAlpha", "Gold/Text"; "GatchaButton"
// (Button) with the faces "Normal", "OneMore", "Free"; "NotEnoughCoinImage" (Button);
// "ApplyButton" (Button) with its label "Text"; "TapText", the hint shown while the box waits for
// its tap.
#include <array>
#include <cstdint>
#include <string>

#include "collection/GatchaBoxView.h"
#include "collection/GatchaDraw.h"
#include "collection/GatchaSlotView.h"
#include "collection/GatchaStatsView.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"

class Button;
class GameObject;
class RandomSource;
class SpriteChangeController;
class Text;

enum class GatchaState : int32_t { Normal = 0, OneMore = 1, Free = 2 };

class GatchaUIController : public Component, public SharedInstance<GatchaUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(GatchaUIController)
public:
    static constexpr Vec2 kUpperButtonPos{0, -373};
    static constexpr Vec2 kLowerButtonPos{0, -563};
    static constexpr float kBoxReadyDelay = 1.5f;  // seconds from the draw start to a tappable box
    static constexpr float kBoxSoundInterval = 0.8333333f;
    static constexpr float kOpenDelay = 1.0f;   // box tap to the copy
    static constexpr float kStatsDelay = 1.0f;  // copy to the gauge growing
    static constexpr float kGaugeSeconds = 1.0f;
    static constexpr float kPayoutDelay = 0.3f;   // gauge end to the payout check
    static constexpr float kLevelUpDelay = 0.5f;  // level-up display to the finish
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kGaugeFullWidth = GatchaStatsView::kGaugeFullWidth;
    static constexpr int kMaxLevelRequiredCount = 100;  // the copies shown as needed at level 5
    static constexpr int kStarCount = GatchaStatsView::kStarCount;
    static constexpr int kSlotCount = GatchaSlotView::kSlotCount;
    static constexpr const char* kBackButtonEvent = "GatchaBackButtonEvent";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A draw's sequence that threw ends the draw: the tabs and the back key are free again.
    void OnSequenceFailed() override;

    // Starts a draw: a free draw when one is held, else a paid one. A paid draw with fewer than
    // 1000 coins, or a draw while one runs, is logged and changes nothing.
    void GatchaStart();
    // The idle screen with the draw button offered (or the not-enough-coins button). While a draw
    // runs it is logged and ignored, so a draw paid for always ends with its copy.
    void RefreshUIState();
    void SetGatchaButtonState(GatchaState state);
    // The box tapped: tier and skin drawn, the box opens. Only while the box is tappable.
    void OpenBox();
    // The use button: the drawn skin becomes its tier's skin, on the board too.
    void ApplySkin();
    void ProcessFocusOut();

    // The draw's generator; the shared one unless a test or tool sets another (null: shared).
    void SetRandomSource(RandomSource* random) { _random = random; }

    int GetTier() const { return _draw->_tier; }
    int GetSkinIndex() const { return _draw->_skinIndex; }
    bool GetIsCumulativeGatcha() const { return _draw->_isCumulativeGatcha; }
    bool IsDrawing() const { return _isDrawing; }
    bool IsBoxTappable() const;

private:
    Sequence BoxSequence();
    Sequence BoxSoundLoop();
    Sequence OpenSequence(bool isNewSkin, int levelBefore, int countBefore);
    Sequence FadeInStats();
    Sequence StarSequence(int index);
    Sequence CumulativeEmptying();

    // The revealed copy told to the screens (new-ride badge, collection).
    void RevealCopy();
    void PayMaxLevelReward();
    void FinishDraw();
    void ShowCoin(int32_t coin);
    void PopIn(GameObject* object, float seconds);
    // The draw button or the not-enough-coins button, at pos, the other at scale 0.
    void OfferButton(bool isDrawButton, Vec2 pos, bool isPop);
    void SetApplyButton(bool isInteractable, const std::string& textId);
    void BackButtonEvent();
    void RemoveBackButtonHandler();
    RandomSource& Random() const;

    InstanceState<GatchaDraw> _draw;  // the draw under way or last shown
    InstanceState<bool> _isDrawing{false};
    InstanceState<bool> _isBoxTappable{false};
    InstanceState<RandomSource*> _random{nullptr};

    InstanceState<Text*> _titleText;
    InstanceState<GameObject*> _tapText;
    InstanceState<GameObject*> _blackAlphaImage;
    InstanceState<Text*> _coinText;
    InstanceState<GatchaBoxView> _box;
    InstanceState<Button*> _gatchButton;
    InstanceState<Button*> _notEnoughCoinButton;
    InstanceState<GatchaStatsView> _stats;
    InstanceState<GatchaSlotView> _slots;
    InstanceState<Button*> _applyButton;
    InstanceState<Text*> _applyButtonText;
    InstanceState<SequenceHandle> _boxSoundHandle;
};
