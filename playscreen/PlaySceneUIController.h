#pragma once
// The play screen's head-up display: the counters (population, best population, coins), the
// energy gauge of ten cells with its recharge button, the four item buttons and the item modes of
// MagicStick and Hammer with their info bar, and showing or hiding the screen. Tabs, menus, the
// sort offer and the fever look come with the play-screen rules.
//
// Scene object (all required, a missing one is logged); below "TabAnchor/InGameUIAnchor":
//   "TopUI" and "BottomUI" (the bars that slide away in an item mode);
//   "TopUI/LEFT/PopulationImage/PopulationText", "TopUI/LEFT/PopulationImage/BestPopulationText",
//   "TopUI/LEFT/GoldImage/Set/CoinText" (Text);
//   "SkillInfoUIAnchor" (the item-mode info bar, hidden), its "InfoUIAnchor/Text" (Text) and
//   "CancelButton" (Button) with its label "CancelButton/Text" (Text);
//   below "BottomUI/SkillGauge": "Gauge" (a PointerArea: held down, the exact value shows),
//   "Gauge/1".."Gauge/10" (the cells, Image), "Gauge/SkillItemButton" (AnimationPlayer with the
//   clip "SkillCountUp", played when a cell fills) and its "Text_SkillCount" (full cells, Text),
//   "Gauge/Text_Info" (exact value, Text, with an AnimationPlayer whose clip "Text_Info" fades it
//   out when enabled), "Gauge/Fx_EnergyFull" (shown while the gauge is full),
//   "Button_Recharge" (Button), its "Text_Count" (Text) and "Fx_Button" (AnimationPlayer with the
//   clip "Fx_Button", the flash of a use);
//   the four item buttons at the paths of the item table (kItemInfoList) (Button);
// and below the screen itself "BottmTapMenu_UI" (the tab bar, which slides away too).
// Every button plays its cue (items Button, recharge and Cancel UI_Button).
#include <array>
#include <cstdint>

#include "board/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"
#include "engine/core/InstanceState.h"
#include "playscreen/GatchaTabButtonNotiState.h"
#include "playscreen/TabState.h"

class AnimationPlayer;
class Button;
class Image;
class GameObject;
class Text;

class PlaySceneUIController : public Component, public SharedInstance<PlaySceneUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(PlaySceneUIController)
public:
    static constexpr float kHiddenY = -10000;
    static constexpr int kGaugeCellCount = 10;
    // Anchored y of the three bars slid out of view in an item mode (the top bar up, the others down).
    static constexpr float kTopUIOutY = 1080;
    static constexpr float kBottomUIOutY = -700;
    static constexpr float kBottomTabUIOutY = -400;
    static constexpr float kRefillDelay = 1.0f;  // seconds from a recharge press to its cell

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOnUI();   // shows the screen at (0, 0, 0)
    void CloseUI();   // moves it out of view (0, -10000, 0); it stays active
    bool IsOnUI() const;

    // Counters, plain decimal.
    void SetPopulationText(int32_t population);
    void SetBestPopulationText(int32_t population);
    void SetCoinText(int32_t coin);
    // Draws the gauge for an energy value: the full cells (20000 each) filled, the next one
    // filled by the rest, the others hidden; the count of full cells (its clip "SkillCountUp"
    // restarts when a cell has just filled); the exact value with digit grouping and
    // " / 200,000". A full gauge shows its effect and plays Sfx EnergyFull once until it is no
    // longer full; the first full gauge of a player who never used an item also opens the
    // magic-wand tutorial (the record is saved and the sort offer hidden).
    void SetSkillUI(float skillPoint);

    // Adds to the record's energy (negative to pay). A sum above 200000 is capped and makes the
    // recharge button not interactable; otherwise the button is interactable. Then the gauge is
    // redrawn and the item buttons refreshed.
    void AddSkillPoint(float skillPoint);
    // One cell of energy (20000) lands after `delay` seconds, capped at 200000, with Sfx
    // EnergyUp; a flying icon goes from startT (null: the bottom bar) to the cell it will fill,
    // counting the refills still under way. The recharge button is interactable while the value
    // with all refills under way stays below 200000.
    void DelaySkillPointUp(GameObject* startT, float delay);
    // The recharge counter: "x" and the record's recharge items.
    void SetSkillRechargeItemCount();
    // The recharge button: with a recharge item held, one is used for a refill flying from the
    // button (1 s) and the button flashes.
    void OnSkillRechargeButton();
    // The gauge held down shows the exact value; released, the value fades out again.
    void SkillInfoImageTouchBegin();
    void SkillInfoImageTouchEnd();

    // Whether an item may be used now: enough energy, and the board allows it.
    bool CheckItemAvailable(ItemType itemType) const;
    void SetOnOffItemButtonInteractable(ItemType itemType, bool interactable);
    void RefreshItemButtons();  // all four from CheckItemAvailable
    // An item button pressed: Sfx Button, then Undo and Cleaner act on the board at once and are
    // paid; MagicStick and Hammer turn their board mode on (paid when a ride is tapped) and put
    // the item-mode back handler on the stack, which cancels the mode.
    void OnItemButton(ItemType itemType);
    Button* GetItemButton(ItemType itemType) const;

    // MagicStick and Hammer only: the info bar with its text ("Skill_Magic", "Skill_Hammer") and
    // the three bars sliding out of view over 0.5 s.
    void SetOnSkillInfoUI(ItemType itemType);
    // Leaves the item-mode look: the item-mode back handler comes off the stack, the info bar
    // hides and the bars slide back over 0.5 s.
    void SetOffSkillInfoUI();
    // The info bar's Cancel: Sfx UI_Button, then what the back key does in an item mode.
    void OnSkillCancelButton();
    bool IsSkillInfoUIOn() const;
    void SetOnOffFeverModeUI(bool isOn);
    void SetGatchaTabButtonState(GatchaTabButtonNotiState state);
    GatchaTabButtonNotiState GetGatchaTabButtonState() const { return _gatchaTabNotiState; }
    void SetOnOffAdSortUI(bool isOn);
    bool IsSortUIOn() const { return _isSortUIOn; }
    void SetRideInfoButtonUI();
    void SetOffRideInfoNoti();
    // Every tab button but the shown tab's becomes interactable = isEnabled (the lottery locks
    // the tabs during a draw).
    void SetTabIsEnabled(bool isEnabled);
    // The fever offer button shows its video mark (true) or its text.
    void SetOnOffButtonAdState(bool isOn);
    // The one-time special gift slides in (in its date window) or out.
    void SetOnOffSpecialGiftUI(bool isOn);
    // Shows the platform game-services buttons (after a later sign-in).
    void SetOnGooglePlayButton();
    int GetDelayedSkillPoint() const { return _delayedSkillPoint.Get(); }
    // Tabs: for now only the tab shown is kept (0 before the first is selected); the panels and
    // their slide come with the tabs.
    void SetTab(TabState tabState) { _tabState = tabState; }
    TabState GetTabState() const { return _tabState; }

    // The HUD's easing of the bar slides, from start to end as t goes 0 to 1 (not clamped).
    static float EaseOutBack(float start, float end, float t);
    static float EaseOutQuad(float start, float end, float t);

private:
    Sequence DelaySkillPointUpSequence(GameObject* startT, float delay);
    Sequence SetSkillStateUI(bool isOn);  // the three bars slide out (true) or back
    void StartSkillStateUI(bool isOn);    // stops a slide under way first
    void SetBarY(GameObject* bar, float y);
    void SetOnOffSkillItemButton(bool interactable);  // the recharge button
    void SetOnOffSkillEffect(bool isOn);
    void PushSkillBackButtonEvent();           // once: removed first, then pushed
    void SkillButtonAndroidBackButtonEvent();  // back key in an item mode: cancels it
    // Board checks of the items; PlayBoardController::GetPrevStateCount, CheckPossibleClearItem
    // and CheckPossibleHammerItem once the board has them.
    static int GetPrevStateCount();
    static bool CheckPossibleClearItem();
    static bool CheckPossibleHammerItem();

    InstanceState<Text*> _populationText;
    InstanceState<Text*> _bestPopulationText;
    InstanceState<Text*> _coinText;
    InstanceState<Text*> _skillValueText;
    InstanceState<Text*> _skillPointText;
    InstanceState<std::array<Image*, kGaugeCellCount>> _gaugeImage;  // "SkillGauge/Gauge/1".."10"
    InstanceState<GameObject*> _skillIconTransform;
    InstanceState<AnimationPlayer*> _skillCountUpAnimation;
    InstanceState<AnimationPlayer*> _skillValueAnimation;
    InstanceState<GameObject*> _skillEffectObj;
    InstanceState<Button*> _skillItemButton;
    InstanceState<Text*> _skillRechargeItemCountText;
    InstanceState<AnimationPlayer*> _skillItemButtonEffect;
    InstanceState<GameObject*> _skillInfoUI;
    InstanceState<Text*> _skillInfoText;
    InstanceState<Button*> _skillCancelButton;
    InstanceState<GameObject*> _topUIAnchor;
    InstanceState<GameObject*> _bottomUIAnchor;
    InstanceState<GameObject*> _bottomTabButtonAnchor;
    InstanceState<float> _bottomUI_normal_posY{0};
    InstanceState<float> _bottomTabUI_normal_posY{0};
    InstanceState<SequenceHandle> _skillStateHandle;
    InstanceState<std::array<Button*, kItemTypeCount>> _itemButtonList;
    InstanceState<GatchaTabButtonNotiState> _gatchaTabNotiState{GatchaTabButtonNotiState::None};
    InstanceState<TabState> _tabState{static_cast<TabState>(0)};
    InstanceState<int> _delayedSkillPoint{0};
    InstanceState<bool> _isSortUIOn{false};
    InstanceState<bool> _isFeverModeUIOn{false};
    InstanceState<bool> _isRideInfoNotiOn{false};
};
