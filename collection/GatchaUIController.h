#pragma once
// The lottery tab ("GatchaTab"): the draw rules of a skin lottery (GatchaRule) and the short show
// around each draw. A draw is paid with 1000 coins or the daily free draw and saved; the truck
// brings a box (the special box for the guaranteed AMAZING draw) that shakes until tapped, at the
// earliest 1.5 s later; the box bursts open on the drawn ride, and one second later the copy is
// applied and saved, and the stats panel fades in with rarity, level stars, fee, energy yield and
// the copies gauge, which fills over one second; a level-up pops its mark and lights the next
// star; a copy of a level-5 skin pays 100, 300 or 500 coins by rarity and opens the reward popup.
// Then the draw button returns lower down (or the not-enough-coins button) with the use button,
// which puts the skin on the board's rides of its tier. While a draw runs the tabs are locked and
// the back key does nothing. Ten slots count the normal draws toward the guaranteed one.
//
// Scene objects below the panel (all required): "TitleText", "Image_BlackAlpha", "Gold/Text",
// "Direction_lift" (AnimationPlayer: "TruckIdle", "Gatcha") with "Set/Box" (AnimationPlayer:
// "BoxEffect_Open") and, below the box, "BoxButton" (Button), "CommonBox" and "SpecialBox" (each an
// AnimationPlayer with "Box_Shake" and "Box_Open"), "Image_Ride" (Image) and the burst pictures
// "FX_Background/Image_Line_1", "Image_Line_2", "Image_Hexa_Outter" (SpriteChangeController, one
// picture per rarity); "GatchaButton" (Button) with the faces "Normal", "OneMore", "Free";
// "NotEnoughCoinImage" (Button); "RideStats" (CanvasGroup) with "Set/Image_Star0".."4"
// (SpriteChangeController: 0 unlit, 1 lit), "CoinText", "SkillText", "CoinPlus", "SkillPlus",
// "Text_RideInfo", "Image_New", "Image_LevelUP", "Set/Gauge/Image_Bar" (its width is the gauge),
// "Set/Gauge/CurrentCountText", "Set/Gauge/MaxGauge" and "RIDES_Rarity/Rarity0".."2";
// "ApplyButton" (Button) with its label "Text"; "TapText", the hint shown while the box waits for its tap; "DefiniteReward/Set/Full/1".."10" and
// "DefiniteReward/Set/SpecialBox/Text_Count".
#include <array>
#include <cstdint>
#include <string>

#include "catalogue/RarityType.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"

class AnimationPlayer;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RandomSource;
class RectTransform;
class SpriteChangeController;
class Text;

enum class GatchaState : int32_t { Normal = 0, OneMore = 1, Free = 2 };

class GatchaUIController : public Component, public SharedInstance<GatchaUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(GatchaUIController)
public:
    static constexpr Vec2 kUpperButtonPos{0, -373};
    static constexpr Vec2 kLowerButtonPos{0, -563};
    static constexpr float kBoxReadyDelay = 1.5f;      // seconds from the draw start to a tappable box
    static constexpr float kBoxSoundInterval = 0.8333333f;
    static constexpr float kOpenDelay = 1.0f;          // box tap to the copy
    static constexpr float kStatsDelay = 1.0f;         // copy to the gauge growing
    static constexpr float kGaugeSeconds = 1.0f;
    static constexpr float kPayoutDelay = 0.3f;        // gauge end to the payout check
    static constexpr float kLevelUpDelay = 0.5f;       // level-up display to the finish
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kGaugeFullWidth = 570;
    static constexpr int kMaxLevelRequiredCount = 100;  // the copies shown as needed at level 5
    static constexpr int kStarCount = 5;
    static constexpr int kSlotCount = 10;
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

    int GetTier() const { return _tier; }
    int GetSkinIndex() const { return _skinIndex; }
    bool GetIsCumulativeGatcha() const { return _isCumulativeGatcha; }
    bool IsDrawing() const { return _isDrawing; }
    bool IsBoxTappable() const;

private:
    Sequence BoxSequence();
    Sequence BoxSoundLoop();
    Sequence OpenSequence(bool isNewSkin, int levelBefore, int countBefore);
    Sequence FadeInStats();
    Sequence StarSequence(int index);
    Sequence CumulativeEmptying();

    // Draws the tier and the skin and keeps the copy (new flag, count, the counter, a level-5
    // payout) in the record at once, with the price, so that one save holds the whole draw: an
    // app closed while the box waits never keeps the price and loses the skin. The show then
    // only reveals what was drawn.
    void KeepDraw();
    // The revealed copy told to the screens (new-ride badge, collection); true on a level-up.
    bool RevealCopy();
    void PayMaxLevelReward();
    void FinishDraw();
    void ShowCoin(int32_t coin);
    void ShowCumulativeCount(int count);
    void ShowStats(int level);
    void SetGaugeWidth(float width);
    void PopIn(GameObject* object, float seconds);
    // The draw button or the not-enough-coins button, at pos, the other at scale 0.
    void OfferButton(bool isDrawButton, Vec2 pos, bool isPop);
    void SetApplyButton(bool isInteractable, const std::string& textId);
    void BackButtonEvent();
    void RemoveBackButtonHandler();
    RandomSource& Random() const;

    InstanceState<int> _tier{-1};
    InstanceState<int> _skinIndex{-1};
    InstanceState<bool> _isCumulativeGatcha{false};
    InstanceState<bool> _isDrawing{false};
    InstanceState<bool> _isBoxTappable{false};
    InstanceState<bool> _isMaxLevelCopy{false};
    InstanceState<bool> _isLevelUpDraw{false};
    InstanceState<int> _levelBefore{0};
    InstanceState<int> _countBefore{0};
    InstanceState<int32_t> _maxLevelReward{0};  // coins kept in the record, shown at the payout
    InstanceState<RandomSource*> _random{nullptr};

    InstanceState<Text*> _titleText;
    InstanceState<GameObject*> _tapText;
    InstanceState<GameObject*> _blackAlphaImage;
    InstanceState<Text*> _coinText;
    InstanceState<AnimationPlayer*> _gatchaAniObj;
    InstanceState<AnimationPlayer*> _boxAniObj;
    InstanceState<Button*> _boxButton;
    InstanceState<AnimationPlayer*> _commonBox;
    InstanceState<AnimationPlayer*> _specialBox;
    InstanceState<Image*> _rideImage;
    InstanceState<Button*> _gatchButton;
    InstanceState<Button*> _notEnoughCoinButton;
    InstanceState<CanvasGroup*> _rideInfoAnchor;
    InstanceState<std::array<SpriteChangeController*, kStarCount>> _starImage{};
    InstanceState<Text*> _coinPercentageText;
    InstanceState<Text*> _skillPointText;
    InstanceState<Text*> _coinPlusText;
    InstanceState<Text*> _skillPlusText;
    InstanceState<RectTransform*> _gaugeImage;
    InstanceState<Text*> _currentCountText;
    InstanceState<Text*> _gatchaScriptText;
    InstanceState<GameObject*> _maxUIObj;
    InstanceState<Button*> _applyButton;
    InstanceState<Text*> _applyButtonText;
    InstanceState<std::array<GameObject*, kRarityTypeCount>> _rarityObj{};
    InstanceState<GameObject*> _newImage;
    InstanceState<GameObject*> _levelUpImage;
    InstanceState<std::array<SpriteChangeController*, 3>> _effectSprite{};
    InstanceState<std::array<GameObject*, kSlotCount>> _cumulativeGatchaCountImage{};
    InstanceState<Text*> _cumulativeCount;
    InstanceState<SequenceHandle> _boxSoundHandle;
};
