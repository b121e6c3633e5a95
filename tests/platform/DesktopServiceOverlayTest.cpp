// The desktop services' own screens: the house video with its countdown and close button, and
// the achievements screen, driven frame by frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/DesktopAdService.h"
#include "platform/DesktopGameServices.h"
#include "platform/DesktopServiceOverlay.h"
#include "platform/PlatformServices.h"
#include "tests/support/HeadlessGame.h"

namespace {
// The fixture installs a desktop ad service with short times and then the overlay, so each test
// starts with both in place. PlatformServices owns the service; _ads is a plain pointer to it,
// usable while that service stays installed.
class DesktopServiceOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopAdService::Settings settings;
        // The two times leave a gap from 1 s to 2 s in which the video can be closed but has not
        // paid yet. Stepping 1.2 s lands inside that gap.
        settings.videoSeconds = 2.0f;
        settings.videoCloseDelaySeconds = 1.0f;
        auto ads = std::make_unique<DesktopAdService>(settings);
        // The pointer has to be taken before the move below, which leaves ads empty.
        _ads = ads.get();
        PlatformServices::InstallAdService(std::move(ads));
        _ads->Init("key", "user", {"rewardedvideo", "interstitial"});
        RewardedVideoEvents events;
        events.onRewarded = [this](const std::string&) { _log.push_back("rewarded"); };
        events.onClosed = [this] { _log.push_back("closed"); };
        _ads->SetRewardedVideoEvents(events);
        DesktopServiceOverlay::Install();
        _game.Step();
        // A failed assertion here keeps the test body from running, so the tests need not check
        // for the overlay again.
        ASSERT_NE(DesktopServiceOverlay::_sharedInstance, nullptr);
    }
    // Paths are relative to the overlay's root: "Video/Countdown" is looked up as
    // "DesktopServiceOverlay/Video/Countdown". Click takes the full path instead.
    GameObject* Part(const char* path) { return GameObject::FindGlobal(std::string("DesktopServiceOverlay/") + path); }
    std::string CountdownText() { return Part("Video/Countdown")->GetComponent<Text>()->GetText(); }

    HeadlessGame _game;
    DesktopAdService* _ads = nullptr;
    // Both callbacks write to this one list, so a comparison checks the order of reward and close
    // as well as their number.
    std::vector<std::string> _log;
};
}  // namespace

TEST_F(DesktopServiceOverlayTest, VideoCountsDownPaysAndClosesByItsButton) {
    EXPECT_FALSE(Part("Video")->IsActiveSelf());
    _ads->ShowRewardedVideo("test");
    _game.Step(2);
    EXPECT_TRUE(Part("Video")->IsActiveInHierarchy());
    // Two frames take about 0.03 s, so some 1.97 s may be left and the text must still say 2;
    // cutting the rest down to whole seconds would show 1.
    EXPECT_EQ(CountdownText(), "Reward in 2 s");
    EXPECT_FALSE(Part("Video/CloseButton")->IsActiveSelf()) << "closing waits for its delay";
    _game.StepSeconds(1.2f);
    EXPECT_TRUE(Part("Video/CloseButton")->IsActiveSelf());
    // With the 1.2 s before, about 2.2 s have now passed, beyond the 2 s video.
    _game.StepSeconds(1.0f);
    EXPECT_EQ(CountdownText(), "Reward earned");
    EXPECT_TRUE(_game.Click("DesktopServiceOverlay/Video/CloseButton"));
    _game.Step(2);
    EXPECT_FALSE(Part("Video")->IsActiveSelf());
    EXPECT_EQ(_log, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(DesktopServiceOverlayTest, ClosedEarlyPaysNothing) {
    _ads->ShowRewardedVideo("test");
    // The close button is already up after 1 s, while the reward is not due until 2 s.
    _game.StepSeconds(1.2f);
    EXPECT_TRUE(_game.Click("DesktopServiceOverlay/Video/CloseButton"));
    _game.Step(2);
    EXPECT_EQ(_log, (std::vector<std::string>{"closed"}));
}

TEST_F(DesktopServiceOverlayTest, AchievementsScreenListsTheGamesAchievements) {
    auto services =
        std::make_unique<DesktopGameServices>(_game.GetDataDir(), std::vector<std::string>{"first", "second"});
    DesktopGameServices* gs = services.get();
    PlatformServices::InstallGameServices(std::move(services));
    bool signedIn = false;
    gs->Authenticate([&](bool ok) { signedIn = ok; });
    _game.Step(2);
    ASSERT_TRUE(signedIn);
    gs->ReportProgress("second", 100, nullptr);
    gs->ShowAchievementsUI();
    _game.Step(2);
    ASSERT_TRUE(Part("Board")->IsActiveInHierarchy());
    const std::string list = Part("Board/Panel/List")->GetComponent<Text>()->GetText();
    EXPECT_NE(list.find("first  0%"), std::string::npos) << list;
    EXPECT_NE(list.find("second  100%"), std::string::npos) << list;
    EXPECT_TRUE(_game.Click("DesktopServiceOverlay/Board/Panel/CloseButton"));
    _game.Step();
    EXPECT_FALSE(Part("Board")->IsActiveSelf());
}
