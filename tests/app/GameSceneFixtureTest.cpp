// The game-scene fixture opens the scene its setup describes: the record as edited, and the
// first-play tutorial only when chosen.
#include <gtest/gtest.h>

#include "board/PlayBoardController.h"
#include "engine/core/GameObject.h"
#include "tests/support/GameSceneFixture.h"
#include "tutorial/TutorialUIController.h"

namespace {

using GameSceneFixtureTest = GameSceneFixture;

TEST_F(GameSceneFixtureTest, AFirstRunRecordStartsAPlainGameUnlessTheTutorialIsChosen) {
    SceneSetup().WithRecord([](PlayerStatistics& record) { record._coin = 4321; });
    OpenScene();
    _game.StepSeconds(0.6f);
    EXPECT_EQ(Record()._coin, 4321);
    EXPECT_FALSE(Record()._isTutorialClear) << "the record is left as the setup made it";
    EXPECT_EQ(GameObject::FindGlobal("TutorialCanvas"), nullptr);
    EXPECT_TRUE(_board->IsBuilt());
}

TEST_F(GameSceneFixtureTest, TheChosenTutorialTakesOverAFirstRunRecordsBoard) {
    SceneSetup().WithFirstPlayTutorial(true);
    OpenScene();
    _game.StepSeconds(0.6f);
    ASSERT_NE(TutorialUIController::_sharedInstance, nullptr);
    EXPECT_TRUE(TutorialUIController::_sharedInstance->GetIsActive());
}

}  // namespace
