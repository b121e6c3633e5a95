// The start-item screen: offered after a result while start items are held, the selection rules,
// the effects line, what the Start button consumes, and the effects of the three items on the
// game they start (and on no later game).
#include "data/RecordStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "playscreen/ResultUIController.h"
#include "playscreen/StartUIController.h"
#include "tests/playscreen/StartGameFixture.h"

using namespace startgametest;

namespace {
constexpr const char* kStart = "StartUI";
constexpr const char* kInfo = "StartUI/Popup/Select_Item_Info";

class StartUIControllerTest : public StartGameFixture {
protected:
    StartUIController* Start() const { return StartUIController::_sharedInstance; }
    void Press(StartItemType type) {
        EXPECT_TRUE(_game.Click(std::string(kStart) + "/Popup/StartItem_" + std::to_string(static_cast<int>(type))));
    }
    bool IsSelected(StartItemType type) const { return Start()->IsSelected(type); }
    int32_t Count(StartItemType type) { return Record()._startItemCount[static_cast<size_t>(type)]; }
    static PlayerStatistics Stored() {
        PlayerStatistics stored;
        EXPECT_EQ(RecordStore::Load(RecordStore::kGameDataKey, stored, "No Data"), RecordStore::LoadResult::Loaded);
        return stored;
    }
    // A game over with the result's restart pressed once its count-ups ended.
    void FinishGameAndRestart() {
        GameDataManager::GetSharedInstance().ClearPrevData();
        ResultUIController* result = ResultUIController::_sharedInstance;
        result->SetOnResultUI(100);
        StepFor(2.1f);
        result->RestartGame();
        StepFor(3.5f);
    }
    // Turns that each move the board, each settled with a respawn of respawnTier (a new game when
    // nothing moves).
    void PlayTurns(int count, int respawnTier = 1) {
        for (int turn = 0; turn < count; ++turn) {
            bool isMoved = false;
            for (Direction dir : {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower}) {
                _board->MoveTileDirection(dir);
                if (_board->GetMoveCount() == 0) continue;
                _board->SetMoveCount(0);
                _board->Respawn(respawnTier);
                isMoved = true;
                break;
            }
            if (!isMoved) NewGame();
        }
    }
};

TEST_F(StartUIControllerTest, TheResultOpensTheStartScreenOnlyWhileAStartItemIsHeld) {
    Record()._startItemCount = {0, 0, 0};
    FinishGameAndRestart();
    EXPECT_FALSE(Start()->IsPanelOn());
    EXPECT_EQ(_board->GetLendRideList().size(), 2u) << "the new game started at once";

    Record()._startItemCount = {0, 1, 0};
    FinishGameAndRestart();
    EXPECT_TRUE(Start()->IsPanelOn());
    EXPECT_TRUE(History()._prevRideIndexList.empty()) << "the new game waits for the Start button";
    EXPECT_EQ(TextAt(std::string(kStart) + "/Popup/StartItem_1/Text_ItemCount"), "1");
    EXPECT_EQ(TextAt(kInfo), "");
    EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"}) << "no handler of its own";
    EXPECT_TRUE(_game.Click(std::string(kStart) + "/Popup/StartButton"));
    EXPECT_EQ(History()._prevRideIndexList.size(), 1u);
}

TEST_F(StartUIControllerTest, PressingTogglesAHeldItemAndNeverSelectsOneNotHeld) {
    Record()._startItemCount = {0, 2, 1};
    Start()->SetOnUI();
    Press(StartItemType::NO_LEVEL_1);
    EXPECT_FALSE(IsSelected(StartItemType::NO_LEVEL_1)) << "none held";
    Press(StartItemType::BUILD_TOP_LEVEL);
    EXPECT_TRUE(IsSelected(StartItemType::BUILD_TOP_LEVEL));
    EXPECT_EQ(TextAt(kInfo), TableText("StartItem_BuildTopLevel"));
    Press(StartItemType::FEVER_SKILL_GAUGE);
    EXPECT_EQ(TextAt(kInfo), TableText("StartItem_BuildTopLevel") + "\n" + TableText("StartItem_FeverGauge"));
    Press(StartItemType::BUILD_TOP_LEVEL);
    EXPECT_FALSE(IsSelected(StartItemType::BUILD_TOP_LEVEL)) << "pressed twice";
    EXPECT_EQ(TextAt(kInfo), TableText("StartItem_FeverGauge"));
    // Opened again: nothing selected, the line cleared.
    Start()->SetOnUI();
    EXPECT_FALSE(IsSelected(StartItemType::FEVER_SKILL_GAUGE));
    EXPECT_EQ(TextAt(kInfo), "");
    EXPECT_EQ(Plays(SfxType::UI_Button), 0u) << "the item buttons make no sound";
}

TEST_F(StartUIControllerTest, StartingWithAllThreeConsumesOneOfEachAndPlacesTheBestRide) {
    Record()._startItemCount = {2, 1, 3};
    Record()._foundTier = 9;
    FinishGameAndRestart();
    ASSERT_TRUE(Start()->IsPanelOn());
    for (StartItemType type :
         {StartItemType::NO_LEVEL_1, StartItemType::BUILD_TOP_LEVEL, StartItemType::FEVER_SKILL_GAUGE})
        Press(type);
    EXPECT_TRUE(_game.Click(std::string(kStart) + "/Popup/StartButton"));
    EXPECT_FALSE(Start()->IsPanelOn());
    EXPECT_EQ(Record()._startItemCount, (std::array<int32_t, 3>{1, 0, 2}));
    EXPECT_EQ(Stored()._startItemCount, (std::array<int32_t, 3>{1, 0, 2})) << "saved at once";
    EXPECT_EQ(CountRidesOfTier(9), 1);
    EXPECT_EQ(CountRidesOfTier(2), 2) << "NO_LEVEL_1: the game's first rides are tier 2";
    EXPECT_EQ(CountRidesOfTier(1), 0);
    EXPECT_TRUE(History()._isNoLevel1Game);
    EXPECT_TRUE(History()._isFeverSkillGaugeGame);
}

TEST_F(StartUIControllerTest, StartingWithoutSelectionConsumesNothingAndTheGameIsPlain) {
    Record()._startItemCount = {1, 1, 1};
    Start()->SetOnUI();
    EXPECT_TRUE(_game.Click(std::string(kStart) + "/Popup/StartButton"));
    EXPECT_EQ(Record()._startItemCount, (std::array<int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(CountRidesOfTier(1), 2);
    EXPECT_FALSE(History()._isNoLevel1Game);
    EXPECT_FALSE(History()._isFeverSkillGaugeGame);
}

TEST_F(StartUIControllerTest, NoLevel1KeepsTierOneOutOfItsWholeGameAndOnlyThatGame) {
    Record()._startItemCount = {1, 0, 0};
    Start()->SetOnUI();
    Press(StartItemType::NO_LEVEL_1);
    EXPECT_TRUE(_game.Click(std::string(kStart) + "/Popup/StartButton"));
    ASSERT_TRUE(History()._isNoLevel1Game);
    PlayTurns(30, 1);  // every respawn drawn as tier 1
    EXPECT_EQ(CountRidesOfTier(1), 0);
    // Kept with the history: a game resumed after a restart of the app keeps it.
    GameDataManager::GetSharedInstance().SavePrevData();
    GameDataManager::GetSharedInstance()._prevData = {};
    GameDataManager::GetSharedInstance().LoadPrevData();
    EXPECT_TRUE(History()._isNoLevel1Game);
    // The game ends: the next one is plain.
    NewGame();
    EXPECT_FALSE(History()._isNoLevel1Game);
    EXPECT_EQ(CountRidesOfTier(1), 2);
    PlayTurns(1, 1);
    EXPECT_GE(CountRidesOfTier(1), 1);
}

TEST_F(StartUIControllerTest, FeverSkillGaugeDoublesTheGamesEnergyYieldsAsFeverDoes) {
    // One tier-3 ride of a known yield, settled with and without the item and fever.
    GameDataManager& data = GameDataManager::GetSharedInstance();
    Record()._skinLevelList[2][0] = 1;
    const float yield = RideManager::GetSharedInstance().GetRideSkillPoint(3, 0, 1);
    ASSERT_GT(yield, 0);
    struct Case {
        const char* name;
        bool isItem, isFever;
        float factor;
    };
    for (const Case& c : {Case{"plain", false, false, 1}, Case{"the item", true, false, 2},
                          Case{"fever", false, true, 2}, Case{"both: still double", true, true, 2}}) {
        SCOPED_TRACE(c.name);
        NewGame();
        data._prevData._isFeverSkillGaugeGame = c.isItem;
        Record()._isFeverMode = c.isFever;
        std::vector<int32_t> tiers(16, 0);
        tiers[5] = 3;
        ASSERT_TRUE(_board->LayOutRides(tiers));
        Record()._skillPoint = 0;
        _board->Respawn(2);
        EXPECT_FLOAT_EQ(Record()._skillPoint, c.factor * yield);
    }
    Record()._isFeverMode = false;
}
}  // namespace
