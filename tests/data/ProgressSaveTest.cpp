// Progress kept as it is made: every settled turn writes the record and the undo history
// together, so a game killed at any moment restarts from its last settled turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"
#include "tests/board/BoardRulesFixture.h"

namespace {
using boardrules::BoardRulesFixture;

class ProgressSaveTest : public BoardRulesFixture {
protected:
    // The process dies: nothing more is written (no pause, no save), the next run opens the file.
    void KillAndStart() {
        Preferences& prefs = Preferences::GetSharedInstance();
        const std::string file = prefs.GetFilePath();
        prefs.Close();
        Engine::GetSharedInstance().Reset();
        ASSERT_TRUE(prefs.Open(file));
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(boardrules::MakeCatalogue(), "rules catalogue"));
        GameDataManager::GetSharedInstance().LoadData();
        GameDataManager::GetSharedInstance().LoadPrevData();
    }
};

TEST_F(ProgressSaveTest, AKillAfterASettledTurnLosesNothing) {
    NewGame();
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(PlayTurn());
    const std::vector<int32_t> board = _board->GetBoardTiers();
    const int32_t population = _board->GetCurrentScore();
    const nlohmann::ordered_json record = Record().ToJson();
    const nlohmann::ordered_json history = History().ToJson();

    KillAndStart();
    EXPECT_EQ(History().ToJson(), history) << "every snapshot up to the last settled turn";
    ASSERT_FALSE(History()._prevRideIndexList.empty());
    EXPECT_EQ(History()._prevRideIndexList.back(), board);
    EXPECT_EQ(History()._prevScoreList.back(), population);
    EXPECT_EQ(Record().ToJson(), record) << "the energy and coins of that turn too";
}

// A change between turns (a visitor's coins) is written within the keep interval of game time.
TEST_F(ProgressSaveTest, AChangeBetweenTurnsIsKeptWithinTheKeepInterval) {
    NewGame();
    ASSERT_TRUE(PlayTurn());
    Record()._coin += 100;
    const std::string before = Preferences::GetSharedInstance().GetString("GameData");
    _game.StepSeconds(GameDataManager::kKeepSeconds / 2);
    EXPECT_EQ(Preferences::GetSharedInstance().GetString("GameData"), before) << "not yet";
    _game.StepSeconds(GameDataManager::kKeepSeconds);
    const int32_t coins = Record()._coin;
    KillAndStart();
    EXPECT_EQ(Record()._coin, coins);
}
}  // namespace
