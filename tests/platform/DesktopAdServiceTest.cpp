#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DesktopAdService.h"

namespace {
// One step at 60 frames a second, so frame counts turn into seconds by dividing by 60: 30 frames
// are half a second.
constexpr float kFrame = 1.0f / 60.0f;

// A house-ad service with every event written into one ordered list.
struct AdFixture {
    explicit AdFixture(DesktopAdService::Settings settings = {}) : service(settings) {
        RewardedVideoEvents video;
        video.onOpened = [this] { eventList.push_back("video opened"); };
        video.onStarted = [this] { eventList.push_back("video started"); };
        video.onEnded = [this] { eventList.push_back("video ended"); };
        video.onRewarded = [this](const std::string& placement) { eventList.push_back("video rewarded " + placement); };
        video.onClosed = [this] { eventList.push_back("video closed"); };
        video.onShowFailed = [this](const AdError& e) {
            eventList.push_back("video failed " + std::to_string(e.code));
        };
        video.onAvailabilityChanged = [this](bool isAvailable) {
            eventList.push_back(std::string("video available ") + (isAvailable ? "true" : "false"));
        };
        service.SetRewardedVideoEvents(video);
        InterstitialEvents interstitial;
        interstitial.onReady = [this] { eventList.push_back("interstitial ready"); };
        interstitial.onLoadFailed = [this](const AdError& e) {
            eventList.push_back("interstitial load failed " + std::to_string(e.code));
        };
        interstitial.onOpened = [this] { eventList.push_back("interstitial opened"); };
        interstitial.onShowSucceeded = [this] { eventList.push_back("interstitial shown"); };
        interstitial.onShowFailed = [this](const AdError& e) {
            eventList.push_back("interstitial show failed " + std::to_string(e.code));
        };
        interstitial.onClosed = [this] { eventList.push_back("interstitial closed"); };
        service.SetInterstitialEvents(interstitial);
    }
    void Init() {
        service.Init("", "00000000-0000-0000-0000-000000000000", {"rewardedvideo", "interstitial"});
        service.Update(kFrame);
        eventList.clear();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) service.Update(kFrame);
    }
    std::vector<std::string> TakeEvents() { return std::exchange(eventList, {}); }

    DesktopAdService service;
    std::vector<std::string> eventList;
};

// Sets the video length alone; the other settings, such as the close delay, keep their defaults.
DesktopAdService::Settings VideoOf(float seconds) {
    DesktopAdService::Settings settings;
    settings.videoSeconds = seconds;
    return settings;
}
}  // namespace

TEST(DesktopAdService, InitAnnouncesTheVideoAsAvailable) {
    AdFixture ad;
    EXPECT_FALSE(ad.service.IsRewardedVideoAvailable());
    ad.service.Init("", "user", {"rewardedvideo", "interstitial"});
    // The video is available as soon as Init returns, before any Update; only the announcement
    // waits for the next frame. Turning the video off below follows the same pattern.
    EXPECT_TRUE(ad.service.IsRewardedVideoAvailable());
    ad.Frames(1);
    EXPECT_EQ(ad.TakeEvents(), std::vector<std::string>{"video available true"});
    ad.service.SetRewardedVideoEnabled(false);
    EXPECT_FALSE(ad.service.IsRewardedVideoAvailable());
    ad.Frames(1);
    EXPECT_EQ(ad.TakeEvents(), std::vector<std::string>{"video available false"});
}

TEST(DesktopAdService, VideoWatchedToTheEndPaysThenClosesWhenThePlayerCloses) {
    AdFixture ad(VideoOf(1.0f));
    ad.Init();
    ad.service.ShowRewardedVideo("Fever");
    EXPECT_TRUE(ad.eventList.empty()) << "events are raised from Update only";
    EXPECT_EQ(ad.service.GetState(), DesktopAdService::State::ShowingRewardedVideo);
    // The video on screen makes a further one unavailable until it is closed.
    EXPECT_FALSE(ad.service.IsRewardedVideoAvailable());

    ad.Frames(1);
    EXPECT_EQ(ad.TakeEvents(), (std::vector<std::string>{"video opened", "video started"}));
    // The frame that raises the opening events also counts towards the video: 1 - 1/60 leaves
    // about 0.983 seconds.
    EXPECT_NEAR(ad.service.GetRemainingSeconds(), 1.0f - kFrame, 1e-5f);

    ad.Frames(58);  // 59 frames: just short of one second
    EXPECT_TRUE(ad.TakeEvents().empty());
    EXPECT_FALSE(ad.service.IsRewardEarned());
    ad.Frames(1);  // the 60th frame ends the one-second video
    EXPECT_EQ(ad.TakeEvents(), (std::vector<std::string>{"video ended", "video rewarded Fever"}));
    EXPECT_TRUE(ad.service.IsRewardEarned());
    EXPECT_FLOAT_EQ(ad.service.GetRemainingSeconds(), 0.0f);

    // The finished video stays until the player closes it, and pays only once.
    ad.Frames(120);
    EXPECT_TRUE(ad.TakeEvents().empty());
    ASSERT_TRUE(ad.service.CanClose());
    ad.service.Close();
    // Close returns the service to Idle at once, but the closed event still needs one more Update.
    EXPECT_EQ(ad.service.GetState(), DesktopAdService::State::Idle);
    ad.Frames(1);
    EXPECT_EQ(ad.TakeEvents(), std::vector<std::string>{"video closed"});
    EXPECT_TRUE(ad.service.IsRewardedVideoAvailable());
}

TEST(DesktopAdService, VideoClosedEarlyPaysNothing) {
    AdFixture ad(VideoOf(1.0f));
    ad.Init();
    ad.service.ShowRewardedVideo();
    // 30 frames are 0.5 of the 1.0 seconds, so the video is half watched when it is closed.
    ad.Frames(30);
    ASSERT_TRUE(ad.service.CanClose());
    ad.service.Close();
    // Two more seconds pass, longer than the whole video, to show that the countdown ended with
    // Close and no late reward arrives.
    ad.Frames(120);
    EXPECT_EQ(ad.TakeEvents(), (std::vector<std::string>{"video opened", "video started", "video closed"}));
    EXPECT_FALSE(ad.service.IsRewardEarned());
}

TEST(DesktopAdService, CloseButtonWaitsForItsDelay) {
    DesktopAdService::Settings settings = VideoOf(2.0f);
    settings.videoCloseDelaySeconds = 0.5f;
    AdFixture ad(settings);
    ad.Init();
    ad.service.ShowRewardedVideo();
    // 20 frames are about 0.33 seconds, still short of the 0.5 second delay.
    ad.Frames(20);
    EXPECT_FALSE(ad.service.CanClose());
    ad.service.Close();  // ignored
    EXPECT_EQ(ad.service.GetState(), DesktopAdService::State::ShowingRewardedVideo);
    // 31 frames in all are about 0.517 seconds. That is one frame beyond the exact limit at 30, so
    // float rounding in the summed steps can't decide the result.
    ad.Frames(11);
    EXPECT_TRUE(ad.service.CanClose());
}

TEST(DesktopAdService, PausedAppStopsTheCountdown) {
    AdFixture ad(VideoOf(0.5f));
    ad.Init();
    ad.service.ShowRewardedVideo();
    // 10 frames use about 0.167 of the 0.5 seconds and leave about 0.333.
    ad.Frames(10);
    float remaining = ad.service.GetRemainingSeconds();
    ad.service.OnApplicationPause(true);
    // Ten seconds of frames would end the video many times over if the pause didn't hold the
    // countdown.
    ad.Frames(600);
    EXPECT_FLOAT_EQ(ad.service.GetRemainingSeconds(), remaining);
    EXPECT_FALSE(ad.service.IsRewardEarned());
    ad.service.OnApplicationPause(false);
    // 30 frames are 0.5 seconds, more than the 0.333 left, so the video resumes where it stopped
    // and runs to its end.
    ad.Frames(30);
    EXPECT_TRUE(ad.service.IsRewardEarned());
}

// Each block reaches a different error code: 1 before Init, 2 when the video is turned off, and 3
// when an ad is already on screen. A refused call still reports through the event list on the next
// Update and not through a return value.
TEST(DesktopAdService, VideoThatCannotShowReportsShowFailed) {
    {
        AdFixture ad;  // not initialised
        ad.service.ShowRewardedVideo();
        ad.Frames(1);
        EXPECT_EQ(ad.TakeEvents(), std::vector<std::string>{"video failed 1"});
    }
    {
        AdFixture ad;
        ad.Init();
        ad.service.SetRewardedVideoEnabled(false);
        ad.Frames(1);
        // Drops the "video available false" event caused by the line above, which would otherwise
        // stand before the failure.
        ad.TakeEvents();
        ad.service.ShowRewardedVideo();
        ad.Frames(1);
        EXPECT_EQ(ad.TakeEvents(), std::vector<std::string>{"video failed 2"});
        EXPECT_EQ(ad.service.GetState(), DesktopAdService::State::Idle);
    }
    {
        AdFixture ad;
        ad.Init();
        ad.service.ShowRewardedVideo();
        // The second call fails without disturbing the first video, and its failure comes after
        // the first one's events because they are raised in the order they were queued.
        ad.service.ShowRewardedVideo();
        ad.Frames(1);
        EXPECT_EQ(ad.TakeEvents(), (std::vector<std::string>{"video opened", "video started", "video failed 3"}));
    }
}

TEST(DesktopAdService, HandlerCallsWaitForTheNextUpdate) {
    AdFixture ad(VideoOf(0.1f));
    ad.Init();
    // A closed handler that starts the next video at once, as a game might.
    RewardedVideoEvents events;
    int opened = 0;
    events.onOpened = [&] { ++opened; };
    // This runs inside Update, so the service must accept a Show call while it is still raising
    // events. The new video's opened event must wait for the following Update; raising it in the
    // same pass could let such a handler loop without end.
    events.onClosed = [&] { ad.service.ShowRewardedVideo(); };
    ad.service.SetRewardedVideoEvents(events);
    ad.service.ShowRewardedVideo();
    ad.Frames(1);
    // One frame of viewing is enough, since the default settings let a video be closed that early.
    ad.service.Close();
    ad.Frames(1);
    // The second frame raised the closed event and its handler started the next video, so the
    // state is already showing while the count is still 1. The third frame brings it to 2.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ad.service.GetState(), DesktopAdService::State::ShowingRewardedVideo);
    ad.Frames(1);
    EXPECT_EQ(opened, 2);
}

TEST(DesktopAdService, InterstitialLoadShowClose) {
    DesktopAdService::Settings settings;
    settings.interstitialSeconds = 0.5f;
    AdFixture ad(settings);
    ad.Init();
    EXPECT_FALSE(ad.service.IsInterstitialReady());
    // Nothing has been loaded yet, so the call fails with code 2; an interstitial has to be loaded
    // before it can be shown.
    ad.service.ShowInterstitial();
    ad.Frames(1);
    EXPECT_EQ(ad.TakeEvents(), std::vector<std::string>{"interstitial show failed 2"});

    ad.service.LoadInterstitial();
    ad.service.LoadInterstitial();  // one load at a time
    ad.Frames(1);
    // Two load calls give a single ready event, so the second request was absorbed by the one
    // under way.
    EXPECT_EQ(ad.TakeEvents(), std::vector<std::string>{"interstitial ready"});
    ASSERT_TRUE(ad.service.IsInterstitialReady());

    ad.service.ShowInterstitial();
    EXPECT_EQ(ad.service.GetState(), DesktopAdService::State::ShowingInterstitial);
    EXPECT_FALSE(ad.service.IsInterstitialReady()) << "a shown interstitial is used up";
    EXPECT_FALSE(ad.service.IsRewardedVideoAvailable()) << "one ad on screen at a time";
    ad.Frames(1);
    EXPECT_EQ(ad.TakeEvents(), (std::vector<std::string>{"interstitial opened", "interstitial shown"}));
    // Only one of the 30 frames that make up the 0.5 seconds has passed. After the next 30 the
    // total is 31 frames, about 0.517 seconds, and closing is allowed.
    EXPECT_FALSE(ad.service.CanClose());
    ad.Frames(30);
    ASSERT_TRUE(ad.service.CanClose());
    ad.Frames(600);
    EXPECT_EQ(ad.service.GetState(), DesktopAdService::State::ShowingInterstitial) << "it waits for the player";
    ad.service.Close();
    ad.Frames(1);
    EXPECT_EQ(ad.TakeEvents(), std::vector<std::string>{"interstitial closed"});
    EXPECT_EQ(ad.service.GetState(), DesktopAdService::State::Idle);
}

TEST(DesktopAdService, InterstitialTurnedOffFailsToLoad) {
    DesktopAdService::Settings settings;
    settings.isInterstitialEnabled = false;
    AdFixture ad(settings);
    ad.Init();
    // The refusal comes as a load failure from the next Update, so a caller that waits for either
    // the ready or the failed event gets its answer.
    ad.service.LoadInterstitial();
    ad.Frames(1);
    EXPECT_EQ(ad.TakeEvents(), std::vector<std::string>{"interstitial load failed 2"});
    EXPECT_FALSE(ad.service.IsInterstitialReady());
}
