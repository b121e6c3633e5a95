// The undo history: 25 snapshots at most, Undo stepping back while the population stays, and the
// history and record saved when the app goes to the background and resumed after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "tests/board/BoardRulesFixture.h"
#include "tutorial/TutorialUIController.h"

namespace {
using boardrules::BoardRulesFixture;
using boardrules::Tiers;

class UndoTest : public BoardRulesFixture {
protected:
    // Ends the run (every object, the data manager included, goes) and starts the game again on
    // the same preferences file, as the app does: the record is loaded, then the game scene.
    void Restart() {
        Preferences& prefs = Preferences::GetSharedInstance();
        const std::string file = prefs.GetFilePath();
        prefs.Close();
        Engine::GetSharedInstance().Reset();
        ASSERT_TRUE(prefs.Open(file));
        GameDataManager::GetSharedInstance().LoadData();
        OpenGameScene();
        _board->RegenerateBoard();
    }
};

TEST_F(UndoTest, TheHistoryKeepsTheLast25Snapshots) {
    NewGame();
    std::vector<std::vector<int32_t>> boards = {_board->GetBoardTiers()};
    std::vector<int32_t> scores = {0};
    for (int turn = 1; turn <= 30; ++turn) {
        ASSERT_TRUE(PlayTurn()) << "turn " << turn;
        boards.push_back(_board->GetBoardTiers());
        scores.push_back(_board->GetCurrentScore());
        EXPECT_EQ(_board->GetPrevStateCount(), std::min(turn + 1, 25));
    }
    // The new game's snapshot and those of turns 1 to 5 have gone.
    EXPECT_EQ(History()._prevRideIndexList, std::vector<std::vector<int32_t>>(boards.begin() + 6, boards.end()));
    EXPECT_EQ(History()._prevScoreList, std::vector<int32_t>(scores.begin() + 6, scores.end()));
}

TEST_F(UndoTest, UndoRestoresTheStartingRidesOnceThenRefuses) {
    NewGame();
    const std::vector<int32_t> start = _board->GetBoardTiers();
    ASSERT_TRUE(PlayTurn());
    ASSERT_NE(_board->GetBoardTiers(), start);

    _board->UndoPlayBoard();
    EXPECT_EQ(_board->GetBoardTiers(), start);
    EXPECT_EQ(_board->GetPrevStateCount(), 1);
    EXPECT_EQ(_board->GetLendRideList().size() + _board->GetRideList().size(), 16u);
    EXPECT_EQ(Plays(SfxType::Back), 1u);

    _board->UndoPlayBoard();
    EXPECT_EQ(_board->GetBoardTiers(), start);
    EXPECT_EQ(_board->GetPrevStateCount(), 1);
    EXPECT_EQ(Plays(SfxType::Back), 1u);
}

// An Undo between a swipe and its settlement takes the swipe back with the board: its merge
// points are not added to the population.
TEST_F(UndoTest, UndoBeforeTheSettlementDropsTheMovesMergePoints) {
    const std::vector<int32_t> before = Tiers({{0, 0, 3}, {1, 0, 2}});
    Resume({before, Tiers({{0, 0, 3}, {1, 0, 2}, {2, 2, 4}, {3, 2, 4}})}, {100, 110});
    _board->MoveTileDirection(Direction::Left);  // 4 + 4
    ASSERT_EQ(_board->GetMatchingScore(), 20);
    _board->UndoPlayBoard();
    EXPECT_EQ(_board->GetMatchingScore(), 0);
    _board->Respawn(1);
    EXPECT_EQ(_board->GetCurrentScore(), 110);
    EXPECT_EQ(_board->GetLendRideList().size(), 3u);
}

TEST_F(UndoTest, UndoKeepsThePopulationAcrossAPauseAndARestart) {
    const std::vector<int32_t> before = Tiers({{0, 0, 3}, {1, 0, 2}});
    const std::vector<int32_t> after = Tiers({{0, 0, 3}, {2, 2, 1}, {3, 3, 4}});
    Resume({Tiers({{0, 0, 1}}), before, after}, {60, 100, 120});
    Record()._skillPoint = 40000;
    Record()._coin = 1234;

    _board->UndoPlayBoard();
    EXPECT_EQ(_board->GetBoardTiers(), before);
    EXPECT_EQ(_board->GetCurrentScore(), 120);
    EXPECT_EQ(History()._prevScoreList, (std::vector<int32_t>{60, 120}));

    Engine::GetSharedInstance().SetApplicationPaused(true);
    Restart();
    EXPECT_EQ(_board->GetBoardTiers(), before);
    EXPECT_EQ(_board->GetCurrentScore(), 120);
    EXPECT_EQ(History()._prevRideIndexList.size(), 2u);
    EXPECT_FLOAT_EQ(Record()._skillPoint, 40000);
    EXPECT_EQ(Record()._coin, 1234);

    // The undo history came back whole: one more step back is the oldest board.
    _board->UndoPlayBoard();
    EXPECT_EQ(_board->GetBoardTiers(), Tiers({{0, 0, 1}}));
    EXPECT_EQ(_board->GetCurrentScore(), 120);
}

TEST_F(UndoTest, ThePauseSavesNothingWhileTheFirstPlayTutorialIsOnScreen) {
    GameObject* object = GameObject::Instantiate(Resources::LoadPrefab("Prefabs/TutorialUI"));
    auto* tutorial = object->GetComponent<TutorialUIController>();
    Preferences& prefs = Preferences::GetSharedInstance();
    Resume({{1, 1, 2}}, 10);

    tutorial->SetOnUI(true);
    Engine::GetSharedInstance().SetApplicationPaused(true);
    EXPECT_FALSE(prefs.HasKey("PrevData"));
    EXPECT_FALSE(prefs.HasKey("GameData"));
    Engine::GetSharedInstance().SetApplicationPaused(false);

    tutorial->CloseUI();
    Engine::GetSharedInstance().SetApplicationPaused(true);
    EXPECT_TRUE(prefs.HasKey("PrevData"));
    EXPECT_TRUE(prefs.HasKey("GameData"));
}

}  // namespace
