// The app-wide manager: starts the app-event log (initialising it first when needed) and
// reports the activation again on every resume, starts the ad wrapper and the analytics
// client, logs push tokens and messages, and lives on through scene loads as the only one.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "platform/FakeAppEventLog.h"
#include "platform/FakePushService.h"
#include "services/AdNetworkManager.h"
#include "services/GameManager.h"
#include "services/Statlark.h"
#include "tests/support/HeadlessGame.h"

namespace {

TEST(GameManagerTest, StartsTheOutsideServicesAndReportsEachActivation) {
    HeadlessGame game;
    FakeAppEventLog& events = game.GetAppEventLog();
    events.SetAutoCompleteInit(false);
    ASSERT_TRUE(SceneManager::LoadScene("CIScene"));
    ASSERT_NE(GameManager::_sharedInstance, nullptr);
    EXPECT_NE(AdNetworkManager::_sharedInstance, nullptr);
    EXPECT_NE(Statlark::_sharedInstance, nullptr);
    EXPECT_EQ(events.GetActivateCount(), 0) << "not before the log is initialised";
    ASSERT_TRUE(events.CompleteInit());
    EXPECT_EQ(events.GetActivateCount(), 1);

    game.GetPushService().FireTokenReceived("token-1");
    game.GetPushService().FireMessageReceived(PushMessage{"sender-7", "title", "body", {}});
    EXPECT_TRUE(game.GetLog().Contains("Received Registration Token: token-1"));
    EXPECT_TRUE(game.GetLog().Contains("Received a new message from: sender-7"));

    // Going into the background reports nothing; coming back reports the activation again.
    Engine::GetSharedInstance().SetApplicationPaused(true);
    EXPECT_EQ(events.GetActivateCount(), 1);
    Engine::GetSharedInstance().SetApplicationPaused(false);
    EXPECT_EQ(events.GetActivateCount(), 2);
}

TEST(GameManagerTest, LivesOnThroughSceneLoadsAsTheOnlyOne) {
    HeadlessGame game;
    ASSERT_TRUE(SceneManager::LoadScene("CIScene"));
    GameManager* manager = GameManager::_sharedInstance;
    ASSERT_NE(manager, nullptr);
    game.Step();
    ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
    game.Step();
    EXPECT_EQ(GameManager::_sharedInstance, manager);
    ASSERT_TRUE(SceneManager::LoadScene("CIScene"));
    game.Step();
    EXPECT_EQ(GameManager::_sharedInstance, manager) << "a second start-up scene keeps the first manager";
    EXPECT_EQ(game.GetPushService().GetSubscribeCount(), 1);
    EXPECT_EQ(game.GetAppEventLog().GetActivateCount(), 1);
}

}  // namespace
