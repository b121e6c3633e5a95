#pragma once
// The play screen's head-up display. For now it shows the counters as plain labels (population,
// best population, coins, energy), sets the four item buttons' availability, pays and credits
// energy, and hides or shows the screen; the gauge art, tabs, menus, the sort offer, the fever
// look and the item-mode bars come with the play-screen rules.
//
// Scene object (paths below "TabAnchor/InGameUIAnchor"; all required, a missing one is logged):
//   "TopUI/LEFT/PopulationImage/PopulationText", "TopUI/LEFT/PopulationImage/BestPopulationText",
//   "TopUI/LEFT/GoldImage/Set/CoinText" (Text); "BottomUI/SkillGauge/Gauge/Text_Info" (the exact
//   energy), "BottomUI/SkillGauge/Gauge/SkillItemButton/Text_SkillCount" (full cells) (Text);
//   the four item buttons at the paths of the item table (kItemInfoList) (Button), the gauge cells
//   "BottomUI/SkillGauge/Gauge/Cells/Cell_0".."Cell_9" (Image). An item button pressed plays Sfx
//   Button and starts its item on the board.
#include <array>
#include <cstdint>

#include "board/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"
#include "engine/core/InstanceState.h"
#include "playscreen/GatchaTabButtonNotiState.h"
#include "playscreen/TabState.h"

class Button;
class Image;
class GameObject;
class Text;

class PlaySceneUIController : public Component, public SharedInstance<PlaySceneUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(PlaySceneUIController)
public:
    static constexpr float kHiddenY = -10000;

    void Awake() override;
    void OnDestroy() override;

    void SetOnUI();   // shows the screen at (0, 0, 0)
    void CloseUI();   // moves it out of view (0, -10000, 0); it stays active
    bool IsOnUI() const;

    // Counters, plain decimal.
    void SetPopulationText(int32_t population);
    void SetBestPopulationText(int32_t population);
    void SetCoinText(int32_t coin);
    // Energy: "<energy, digit-grouped> / 200,000" and the number of full cells of 20000.
    void SetSkillUI(float skillPoint);

    // Adds to the record's energy (negative to pay), capped at 200000
    // (PlayBoardController::AddRecordSkillPoint), redraws the energy and refreshes the item
    // buttons.
    void AddSkillPoint(float skillPoint);
    // One cell of energy (20000) lands after `delay` seconds, capped at 200000. startT: where
    // the flying icon starts (null: the bottom bar); the icon itself is not drawn yet.
    void DelaySkillPointUp(GameObject* startT, float delay);

    // Whether an item may be used now: enough energy, and the board allows it.
    bool CheckItemAvailable(ItemType itemType) const;
    void SetOnOffItemButtonInteractable(ItemType itemType, bool interactable);
    void RefreshItemButtons();  // all four from CheckItemAvailable
    // An item button pressed: Sfx Button, then Undo and Cleaner act on the board at once and are
    // paid; MagicStick and Hammer turn their board mode on (paid when a ride is tapped) and put
    // the item-mode back handler on the stack, which cancels the mode.
    void OnItemButton(ItemType itemType);
    Button* GetItemButton(ItemType itemType) const;

    // Leaves the item-mode look: the item-mode back handler comes off the stack.
    void SetOffSkillInfoUI();
    void SetOnOffFeverModeUI(bool isOn);
    void SetGatchaTabButtonState(GatchaTabButtonNotiState state);
    GatchaTabButtonNotiState GetGatchaTabButtonState() const { return _gatchaTabNotiState; }
    void SetOnOffAdSortUI(bool isOn);
    bool IsSortUIOn() const { return _isSortUIOn; }
    void SetRideInfoButtonUI();
    int GetDelayedSkillPoint() const { return _delayedSkillPoint.Get(); }
    // Tabs: for now only the tab shown is kept (0 before the first is selected); the panels and
    // their slide come with the tabs.
    void SetTab(TabState tabState) { _tabState = tabState; }
    TabState GetTabState() const { return _tabState; }

private:
    Sequence DelaySkillPointUpSequence(float delay);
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
    InstanceState<std::array<Image*, 10>> _skillCellImage;  // "SkillGauge/Gauge/Cells/Cell_0".."Cell_9"
    InstanceState<std::array<Button*, kItemTypeCount>> _itemButtonList;
    InstanceState<GatchaTabButtonNotiState> _gatchaTabNotiState = GatchaTabButtonNotiState::None;
    InstanceState<TabState> _tabState = static_cast<TabState>(0);
    InstanceState<int> _delayedSkillPoint = 0;
    InstanceState<bool> _isSortUIOn = false;
    InstanceState<bool> _isFeverModeUIOn = false;
    InstanceState<bool> _isRideInfoNotiOn = false;
};
