// The back-key stack: one handler per press from the top, the last one never removed, and a
// handler rebuilt from its object and name finds the one pushed earlier.
#include <gtest/gtest.h>

#include <string>

#include "playscreen/AndroidBackButtonManager.h"
#include "tests/support/HeadlessGame.h"

TEST(AndroidBackButtonManagerTest, EachPressRunsTheTopHandlerAndTheRootStays) {
    HeadlessGame game;
    AndroidBackButtonManager& stack = AndroidBackButtonManager::GetSharedInstance();
    std::string calls;
    const int root = 0, popup = 0, menu = 0;
    stack.SetBackButtonEvent({&root, "Root", [&] { calls += "r"; }});
    stack.SetBackButtonEvent({&popup, "Popup", [&] { calls += "p"; }});
    stack.SetBackButtonEvent({&menu, "Menu", [&] { calls += "m"; }});
    stack.RemoveBackButtonEvent({&popup, "Popup", {}});  // found by object and name
    game.Step();
    EXPECT_EQ(calls, "") << "no press, no handler";
    for (int press = 0; press < 3; ++press) game.PressBack();
    EXPECT_EQ(calls, "mrr");
    ASSERT_EQ(stack.GetBackButtonEventList().size(), 1u);
    EXPECT_EQ(stack.GetBackButtonEventList().front()._operation, "Root");
}
