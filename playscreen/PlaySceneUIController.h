#pragma once
// The play screen's head-up display. For now it shows the counters as plain labels (population,
// best population, coins, energy), sets the four item buttons' availability, pays and credits
// energy, and hides or shows the screen; the gauge art, tabs, menus, the sort offer, the fever
// look and the item-mode bars come with the play-screen rules.
//
// Scene object (paths below "TabAnchor/InGameUIAnchor"; each is optional):
//   "TopUI/LEFT/PopulationImage/PopulationText", "TopUI/LEFT/PopulationImage/BestPopulationText",
//   "TopUI/LEFT/GoldImage/Set/CoinText" (Text); "BottomUI/SkillGauge/Gauge/Text_Info" (the exact
//   energy), "BottomUI/SkillGauge/Gauge/SkillItemButton/Text_SkillCount" (full cells) (Text);
//   the four item buttons at the paths of the item table (kItemInfoList) (Button).
#include <array>
#include <cstdint>

#include "board/ItemType.h"
#include "engine/core/Component.h"
#include "playscreen/GatchaTabButtonNotiState.h"
#include "playscreen/TabState.h"

class Button;
class Image;
class GameObject;
class Text;

class PlaySceneUIController : public Component {
    QUILLBY_COMPONENT(PlaySceneUIController)
public:
    static inline PlaySceneUIController* _sharedInstance = nullptr;
    static constexpr float kHiddenY = -10000;

    PlaySceneUIController() = default;
    PlaySceneUIController(const PlaySceneUIController& o) : Component(o) {}

    void Awake() override;
    void OnDestroy() override;

    void SetOnUI();   // shows the screen at (0, 0, 0)
    void CloseUI();   // moves it out of view (0, -10000, 0); it stays active
    bool IsOnUI() const;

    // Counters, plain decimal.
    void SetPopulationText(int32_t population);
    void SetBestPopulationText(int32_t population);
    void SetCoinText(int32_t coin);
    // Energy: "<energy> / 200000" and the number of full cells of 20000.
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

    void SetOffSkillInfoUI();
    void SetOnOffFeverModeUI(bool isOn);
    void SetGatchaTabButtonState(GatchaTabButtonNotiState state);
    GatchaTabButtonNotiState GetGatchaTabButtonState() const { return _gatchaTabNotiState; }
    void SetOnOffAdSortUI(bool isOn);
    bool IsSortUIOn() const { return _isSortUIOn; }
    void SetRideInfoButtonUI();
    int GetDelayedSkillPoint() const { return _delayedSkillPoint; }
    // Tabs: for now only the tab shown is kept (0 before the first is selected); the panels and
    // their slide come with the tabs.
    void SetTab(TabState tabState) { _tabState = tabState; }
    TabState GetTabState() const { return _tabState; }

private:
    Sequence DelaySkillPointUpSequence(float delay);
    // Board checks of the items; PlayBoardController::GetPrevStateCount, CheckPossibleClearItem
    // and CheckPossibleHammerItem once the board has them.
    static int GetPrevStateCount();
    static bool CheckPossibleClearItem();
    static bool CheckPossibleHammerItem();

    Text* _populationText = nullptr;
    Text* _bestPopulationText = nullptr;
    Text* _coinText = nullptr;
    Text* _skillValueText = nullptr;
    Text* _skillPointText = nullptr;
    std::array<Image*, 10> _skillCellImage{};  // "SkillGauge/Gauge/Cells/Cell_0".."Cell_9"
    std::array<Button*, kItemTypeCount> _itemButtonList{};
    GatchaTabButtonNotiState _gatchaTabNotiState = GatchaTabButtonNotiState::None;
    TabState _tabState = static_cast<TabState>(0);
    int _delayedSkillPoint = 0;
    bool _isSortUIOn = false;
    bool _isFeverModeUIOn = false;
    bool _isRideInfoNotiOn = false;
};
