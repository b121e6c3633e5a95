// A board scene that lacks an object the board cannot work without says which one, naming the
// scene, the path and what is missing, and goes on without it.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "tests/board/BoardScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestCatalogue.h"

namespace {

TEST(BoardBindingTest, AMissingObjectIsReportedBySceneAndPath) {
    struct Case {
        const char* leftOut;
        const char* path;   // as the binding error names it
        const char* below;  // the object it is looked up from
    };
    const Case cases[] = {
        {"PlayBoard/TileAnchor/Tile", "TileAnchor/Tile", "PlayBoard"},
        {"PlayBoard/RideAnchor/Ride", "RideAnchor/Ride", "PlayBoard"},
        {"PlayBoard/PeopleAnchor", "PeopleAnchor", "PlayBoard"},
        {"PlayBoard/Fx_Move_and_GetSkillPoint/Body", "Fx_Move_and_GetSkillPoint/Body", "PlayBoard"},
        {"Fx_Direction_ResultBackground", "Fx_Direction_ResultBackground", "PlayBoard"},
        {"PlayBoard/RideAnchor/Ride/Canvas/TierText", "Canvas/TierText", "PlayBoard/RideAnchor/Ride"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftOut);
        HeadlessGame game;
        // Without a template the board cannot be built, and says so.
        game.AllowError("BOARD: cannot build a board of size 4");
        game.AllowError("BOARD: RegenerateBoard before the board was built");
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(MakeTestCatalogue({2, 2, 2, 2, 2}), "test"));
        GameDataManager::GetSharedInstance().CreateFirstRunPlayerStatistics();
        boardscene::LoadBoardScene(c.leftOut);
        game.Step();
        const std::string expected = std::string("binding: scene \"") + boardscene::kSceneName + "\": \"" + c.path +
                                     "\" (below \"" + c.below + "\") not found";
        EXPECT_TRUE(game.GetLog().ContainsError(expected)) << expected;
    }
}

}  // namespace
