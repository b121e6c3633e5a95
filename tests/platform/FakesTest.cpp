#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FakeAdService.h"
#include "platform/FakeAppEventLog.h"
#include "platform/FakeDeviceInfo.h"
#include "platform/FakeGameServices.h"
#include "platform/FakePushService.h"

// Queued answers are used up first in, first out, one for each Authenticate call: the first gets
// false, the second true. The user is signed in at the end because the last answer was true.
TEST(FakeGameServices, QueuedAnswersArriveOnUpdateInCallOrder) {
    FakeGameServices services;
    services.SetUser("player-7", "Seven");
    services.QueueAuthenticateAnswer(false);
    services.QueueAuthenticateAnswer(true);
    std::vector<bool> answers;
    services.Authenticate([&](bool ok) { answers.push_back(ok); });
    services.Authenticate([&](bool ok) { answers.push_back(ok); });
    // No callback runs inside Authenticate itself, so code under test meets the same delay as with
    // a service that answers later.
    EXPECT_TRUE(answers.empty());
    services.Update(0.016f);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.GetUserId(), "player-7");
    EXPECT_EQ(services.GetUserName(), "Seven");
}

// A sign-in made with no answer queued stays open and holds up those after it, which keeps the
// answers in call order. The true queued afterwards belongs to the second call and is not used for
// the first, even though that one is still waiting when Update runs.
TEST(FakeGameServices, UnscriptedSignInWaitsForTheTest) {
    FakeGameServices services;
    std::vector<bool> answers;
    services.Authenticate([&](bool ok) { answers.push_back(ok); });
    services.QueueAuthenticateAnswer(true);
    services.Authenticate([&](bool ok) { answers.push_back(ok); });
    services.Update(0.016f);
    EXPECT_TRUE(answers.empty()) << "the scripted second call waits behind the unanswered first";
    EXPECT_EQ(services.GetWaitingAuthenticateCount(), 2u);
    // This answers the oldest waiting call at once, without an Update. The second call is then at
    // the front, and its scripted true arrives with the next Update.
    EXPECT_TRUE(services.AnswerAuthenticate(false));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(services.IsAuthenticated());
    services.Update(0.016f);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(services.AnswerAuthenticate(true)) << "nothing left to answer";
}

TEST(FakeGameServices, RecordsReportsAndScreens) {
    FakeGameServices services;
    services.Configure(true);
    services.SetSignedIn(true);
    // One setting covers both kinds of report, so the progress and the score callback each receive
    // false. The reports are recorded all the same.
    services.SetReportAnswer(false);
    std::vector<bool> results;
    services.ReportProgress("achievement_magic_power", 100.0, [&](bool ok) { results.push_back(ok); });
    services.ReportScore(4321, "population", [&](bool ok) { results.push_back(ok); });
    services.ShowAchievementsUI();
    services.ShowLeaderboardUI();
    services.Update(0.016f);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    // The list holds calls a game would make; the test's own controls, SetSignedIn and
    // SetReportAnswer, leave no entry. The score line names the board before the value, the
    // reverse of the argument order, and 100.0 is written as 100.
    EXPECT_EQ(services.GetCallList(),
              (std::vector<std::string>{"Configure", "ReportProgress achievement_magic_power 100",
                                        "ReportScore population 4321", "ShowAchievementsUI", "ShowLeaderboardUI"}));
    ASSERT_EQ(services.GetProgressReportList().size(), 1u);
    EXPECT_DOUBLE_EQ(services.GetProgressReportList()[0].percent, 100.0);
    ASSERT_EQ(services.GetScoreReportList().size(), 1u);
    EXPECT_EQ(services.GetScoreReportList()[0].score, 4321);
    EXPECT_TRUE(services.IsDebugLog());
}

TEST(FakeAdService, ScriptedShowRaisesItsEventsOnTheNextUpdate) {
    FakeAdService ads;
    std::vector<std::string> events;
    RewardedVideoEvents handlers;
    handlers.onOpened = [&] { events.push_back("opened"); };
    handlers.onRewarded = [&](const std::string& placement) { events.push_back("rewarded " + placement); };
    handlers.onClosed = [&] { events.push_back("closed"); };
    handlers.onShowFailed = [&](const AdError& e) { events.push_back("failed " + e.description); };
    ads.SetRewardedVideoEvents(handlers);

    ads.Init("key", "user", {"rewardedvideo", "interstitial"});
    ads.SetRewardedVideoAvailable(true);
    ads.SetRewardedPlacementName("Home");
    // The service's order: closed before rewarded.
    ads.SetRewardedVideoShowScript(
        {FakeAdService::VideoEvent::Opened, FakeAdService::VideoEvent::Closed, FakeAdService::VideoEvent::Rewarded});
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo("Fever");
    EXPECT_TRUE(events.empty());
    ads.Update(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed", "rewarded Home"}));

    events.clear();
    ads.SetError({509, "no fill"});
    ads.FireRewardedVideoEvent(FakeAdService::VideoEvent::ShowFailed);
    EXPECT_EQ(events, std::vector<std::string>{"failed no fill"});
    EXPECT_EQ(ads.GetCallList(),
              (std::vector<std::string>{"Init key user rewardedvideo,interstitial", "ShowRewardedVideo Fever"}));
    EXPECT_EQ(ads.GetShowRewardedVideoCount(), 1);
}

// Readiness follows the Ready event and not the load call: it is still false after
// LoadInterstitial and turns true in the Update that raises the event.
TEST(FakeAdService, InterstitialReadinessFollowsEventsAndShows) {
    FakeAdService ads;
    int ready = 0, closed = 0;
    InterstitialEvents handlers;
    handlers.onReady = [&] { ++ready; };
    handlers.onClosed = [&] { ++closed; };
    ads.SetInterstitialEvents(handlers);
    ads.SetInterstitialLoadScript({FakeAdService::InterstitialEvent::Ready});
    ads.SetInterstitialShowScript({FakeAdService::InterstitialEvent::Opened, FakeAdService::InterstitialEvent::Closed});

    ads.LoadInterstitial();
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.Update(0.016f);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    // Showing uses the ad up at once, before the scripted Opened and Closed events arrive with the
    // next Update.
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.Update(0.016f);
    EXPECT_EQ(closed, 1);
    ads.OnApplicationPause(true);
    EXPECT_TRUE(ads.IsPaused());
    EXPECT_EQ(ads.GetCallList().back(), "OnApplicationPause true");
}

TEST(FakeAppEventLog, InitCompletesOnUpdateUnlessHeld) {
    FakeAppEventLog log;
    // Both logs below add to this counter: the first brings it to 1, the held one to 2.
    int completed = 0;
    log.Init([&] { ++completed; });
    log.Update(0.016f);
    EXPECT_TRUE(log.IsInitialized());
    EXPECT_EQ(completed, 1);

    FakeAppEventLog held;
    held.SetAutoCompleteInit(false);
    held.Init([&] { ++completed; });
    held.Update(0.016f);
    EXPECT_FALSE(held.IsInitialized());
    // CompleteInit runs the held callback straight away, and its true result says that an
    // initialization was waiting.
    EXPECT_TRUE(held.CompleteInit());
    EXPECT_EQ(completed, 2);
}

TEST(FakeAppEventLog, RecordsEventsWithTheirParameters) {
    FakeAppEventLog log;
    log.ActivateApp();
    log.LogAppEvent("advertisement", {{"ad_sort", "true"}, {"boost", 2}});
    EXPECT_EQ(log.GetCallList(),
              (std::vector<std::string>{"ActivateApp", "LogAppEvent advertisement ad_sort=true boost=2"}));
    ASSERT_EQ(log.GetEventList().size(), 1u);
    // The integer 2 is stored as int64_t. std::get throws if the variant holds another type, so
    // this line checks the stored type along with the value.
    EXPECT_EQ(std::get<int64_t>(log.GetEventList()[0].parameterList[1].second), 2);
    EXPECT_EQ(log.GetActivateCount(), 1);
}

TEST(FakePushService, FiresToSubscribedHandlers) {
    FakePushService push;
    // A token fired with no subscriber is dropped, not kept for later: the list below begins with
    // "abc".
    push.FireTokenReceived("ignored before subscribing");
    std::vector<std::string> seen;
    push.Subscribe([&](const std::string& token) { seen.push_back("token " + token); },
                   [&](const PushMessage& message) { seen.push_back("message " + message.from); });
    push.FireTokenReceived("abc");
    push.FireMessageReceived({"sender-1", "t", "b", {}});
    EXPECT_EQ(seen, (std::vector<std::string>{"token abc", "message sender-1"}));
}

TEST(FakeDeviceInfo, AnswersAsSetAndRecordsRequests) {
    FakeDeviceInfo info;
    info.SetPlatform(PlatformKind::Android);
    info.SetSystemLanguage(SystemLanguage::Korean);
    info.SetOpenUrlAnswer(false);
    EXPECT_EQ(info.GetPlatform(), PlatformKind::Android);
    // The enum's number matters as well as its name, because the language table is also looked up
    // by number; 23 is the Korean row there.
    EXPECT_EQ(static_cast<int>(info.GetSystemLanguage()), 23);
    EXPECT_FALSE(info.OpenUrl("mailto:help@example.com"));
    info.RequestStoreReview();
    // The address is recorded even though OpenUrl was set to answer false.
    EXPECT_EQ(info.GetOpenedUrlList(), std::vector<std::string>{"mailto:help@example.com"});
    EXPECT_EQ(info.GetStoreReviewCount(), 1);
}
