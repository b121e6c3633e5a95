// The headless harness fails a test on every error line it did not declare, and on every error
// it declared that never came.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/util/Log.h"
#include "tests/support/HeadlessGame.h"

TEST(HeadlessGameTest, AnUndeclaredErrorFailsTheTestAndIsPrinted) {
    EXPECT_NONFATAL_FAILURE(
        {
            HeadlessGame game;
            game.ExpectError("BOARD: expected");
            Log::Error("BOARD: expected trouble");
            game.GetLog().Clear();  // clearing the lines does not hide an error
            Log::Error("SCREEN: quiet trouble");
        },
        "SCREEN: quiet trouble");
}

TEST(HeadlessGameTest, DeclaredAndAssertedErrorsPass) {
    HeadlessGame game;
    game.ExpectError("declared");
    Log::Error("a declared error");
    Log::Error("an asserted error");
    EXPECT_TRUE(game.GetLog().ContainsError("asserted"));
    Log::Info("plain lines never count");
}

TEST(HeadlessGameTest, AnExpectedErrorThatNeverComesFailsTheTestButAnAllowedOneNeedNot) {
    EXPECT_NONFATAL_FAILURE(
        {
            HeadlessGame game;
            game.ExpectError("BOARD: never logged");
            game.AllowError("BOARD: may be logged");
        },
        "BOARD: never logged");
    HeadlessGame game;
    game.AllowError("BOARD: may be logged");
}

TEST(HeadlessGameTest, AnExpectationEndsWithItsGame) {
    {
        HeadlessGame first;
        first.ExpectError("BOARD: trouble");
        Log::Error("BOARD: trouble");
    }
    EXPECT_NONFATAL_FAILURE(
        {
            HeadlessGame next;
            Log::Error("BOARD: trouble");
        },
        "BOARD: trouble");
}
