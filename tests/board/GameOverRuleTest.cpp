// The end of a game: a warning first, then the end.
#include <gtest/gtest.h>

#include "board/GameOverRule.h"
#include "data/PlayerStatistics.h"

namespace {
using Outcome = GameOverRule::Outcome;

TEST(GameOverRuleTest, AStuckBoardWarnsFirstAndEndsOnlyAfterTheWarningWasDismissed) {
    PlayerStatistics record;
    EXPECT_EQ(GameOverRule::OnSwipe(record, false, false), Outcome::Warning);
    EXPECT_EQ(GameOverRule::OnSwipe(record, false, false), Outcome::Warning);  // not dismissed yet
    GameOverRule::OnWarningDismissed(record);
    EXPECT_EQ(GameOverRule::OnSwipe(record, false, false), Outcome::GameOver);
    EXPECT_FALSE(GameOverRule::IsWarningDismissed(record));  // the next game starts over
}

TEST(GameOverRuleTest, AMoveOrAMoveLeftTakesTheWarningBack) {
    struct Case {
        const char* name;
        bool isMoved, isMovable;
        Outcome outcome;
    };
    const Case cases[] = {
        {"the swipe moved", true, false, Outcome::Settle},
        {"nothing moved, another move is left", false, true, Outcome::Continue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStatistics record;
        GameOverRule::OnWarningDismissed(record);
        EXPECT_EQ(GameOverRule::OnSwipe(record, c.isMoved, c.isMovable), c.outcome);
        EXPECT_FALSE(GameOverRule::IsWarningDismissed(record));
        EXPECT_EQ(GameOverRule::OnSwipe(record, false, false), Outcome::Warning);
    }
    PlayerStatistics record;
    GameOverRule::OnWarningDismissed(record);
    GameOverRule::Reset(record);  // the ad-paid sort changed the board
    EXPECT_EQ(GameOverRule::OnSwipe(record, false, false), Outcome::Warning);
}
}  // namespace
