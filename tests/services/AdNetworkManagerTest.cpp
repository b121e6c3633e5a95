// The ad wrapper over the scripted ad service: start-up calls, the rewarded video's callbacks in
// the service's order, the game sound silenced while a video plays and restored after every
// outcome, the interstitial shown only when ready and reloaded after each close, and every
// service error logged with its code and description.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "platform/DesktopAdService.h"
#include "platform/FakeAdService.h"
#include "platform/PlatformServices.h"
#include "services/AdNetworkManager.h"
#include "services/TesselAudioManager.h"
#include "tests/support/HeadlessGame.h"

namespace {
using VideoEvent = FakeAdService::VideoEvent;
using InterstitialEvent = FakeAdService::InterstitialEvent;
constexpr const char* kAppKey = "test-ad-key";
constexpr const char* kUserId = "0b7d2c4e-1f3a-4e6b-9c8d-2a5f7e1b3c90";
// Differs from both 0 (silenced) and 1 (restored), so a check can tell an untouched volume from
// either of them.
constexpr float kDuckedVolume = 0.5f;

class AdNetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Set(AdNetworkManager::kAppKeySetting, kAppKey);
        Settings::Set(AdNetworkManager::kUserIdSetting, kUserId);
        GameObject* prefab = Resources::LoadPrefab("Prefabs/TesselAudioManager");
        ASSERT_NE(prefab, nullptr);
        GameObject::Instantiate(prefab);
        _audio = TesselAudioManager::_sharedInstance;
        ASSERT_NE(_audio, nullptr);
        InstallService();
        _ads = &AdNetworkManager::GetSharedInstance();
        _game.Step();  // Start: validate and load the first interstitial
    }
    // The service the manager starts with; the game's scripted fake unless replaced.
    virtual void InstallService() {}

    FakeAdService& Service() { return _game.GetAdService(); }
    // Samples one music source, which is enough where a test only asks whether the volume was
    // touched. ExpectSound checks every source.
    float BgmVolume() const { return _audio->GetBgmAudioSource(BgmType::GameBgm)->GetVolume(); }
    float SfxVolume() const { return _audio->GetSfxAudioSource(SfxType::UI_Button)->GetVolume(); }
    // Both volumes of every music and effect source equal volume.
    void ExpectSound(float volume, const std::string& when) const {
        // The casts rely on both enums running from 0 to their count without gaps. The type name
        // in the message shows which source is off, as a failed EXPECT does not end the loop.
        for (int i = 0; i < kBgmTypeCount; ++i)
            EXPECT_FLOAT_EQ(_audio->GetBgmAudioSource(static_cast<BgmType>(i))->GetVolume(), volume)
                << when << ": " << GetBgmTypeName(static_cast<BgmType>(i));
        for (int i = 0; i < kSfxTypeCount; ++i)
            EXPECT_FLOAT_EQ(_audio->GetSfxAudioSource(static_cast<SfxType>(i))->GetVolume(), volume)
                << when << ": " << GetSfxTypeName(static_cast<SfxType>(i));
    }
    // Requests a video whose callbacks append their names to _calledList.
    void RequestVideo() {
        // The order of the names in _calledList is the order of the calls, so one comparison
        // catches a missing, repeated or misplaced callback.
        _ads->ShowVideoAds([this] { _calledList.push_back("finish"); }, [this] { _calledList.push_back("close"); },
                           [this] { _calledList.push_back("failed"); });
    }

    HeadlessGame _game;
    TesselAudioManager* _audio = nullptr;
    // Not owned. It goes stale once a test destroys the manager's object, so such a test must
    // fetch the shared instance again.
    AdNetworkManager* _ads = nullptr;
    std::vector<std::string> _calledList;
};

TEST_F(AdNetworkManagerTest, StartsTheServiceWithTheSettingsAndPassesThePauseState) {
    EXPECT_EQ(_ads->GetAdNetworkAppId(), kAppKey);
    const std::vector<std::string> expected = {
        std::string("Init ") + kAppKey + " " + kUserId + " rewardedvideo,interstitial", "ValidateIntegration",
        "LoadInterstitial"};
    EXPECT_EQ(Service().GetCallList(), expected);
    EXPECT_EQ(&AdNetworkManager::GetSharedInstance(), _ads) << "one instance";
    EXPECT_TRUE(_ads->GetGameObject()->GetScene() == Engine::GetSharedInstance().GetPersistentScene())
        << "kept across loads";

    Engine::GetSharedInstance().SetApplicationPaused(true);
    EXPECT_TRUE(Service().IsPaused());
    Engine::GetSharedInstance().SetApplicationPaused(false);
    EXPECT_FALSE(Service().IsPaused());
}

// Every outcome of a request: the callbacks called, in order, and the sound during and after.
// The music was ducked before each request; an ad that played brings both volumes back to 1.
TEST_F(AdNetworkManagerTest, RewardedVideoOutcomesCallBackInOrderAndRestoreTheSound) {
    struct Case {
        const char* name;
        bool isAvailable;
        std::vector<VideoEvent> script;
        std::vector<std::string> calledList;
        const char* logLine;
        bool isSoundBackAtOnce;  // else 0.1 s after the closed event
    };
    const std::vector<Case> caseList = {
        {"no video available", false, {}, {"failed"}, nullptr, true},
        {"show failed", true, {VideoEvent::ShowFailed}, {"failed"}, "Video Ads Failed : 7 no fill", true},
        {"closed early",
         true,
         {VideoEvent::Opened, VideoEvent::Started, VideoEvent::Closed},
         {"close"},
         "Video Ads Closed",
         false},
        {"watched",
         true,
         {VideoEvent::Opened, VideoEvent::Started, VideoEvent::Ended, VideoEvent::Rewarded, VideoEvent::Closed},
         {"finish", "close"},
         "Video Ads Rewarded : HouseVideo",
         false},
        {"rewarded after closed",
         true,
         {VideoEvent::Opened, VideoEvent::Started, VideoEvent::Ended, VideoEvent::Closed, VideoEvent::Rewarded},
         {"close", "finish"},
         "Video Ads Rewarded : HouseVideo",
         false},
    };
    _game.ExpectError("Video Ads Failed : 7 no fill");  // the failed show is logged as an error
    Service().SetError({7, "no fill"});
    Service().SetRewardedPlacementName("HouseVideo");
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.name);
        _calledList.clear();
        _game.GetLog().Clear();
        _audio->SetBgmVolume(kDuckedVolume);
        Service().SetRewardedVideoAvailable(c.isAvailable);
        Service().SetRewardedVideoShowScript(c.script);
        const int showCount = Service().GetShowRewardedVideoCount();

        RequestVideo();
        if (!c.isAvailable) {
            EXPECT_EQ(_calledList, c.calledList) << "failed at once";
            EXPECT_EQ(Service().GetShowRewardedVideoCount(), showCount);
            EXPECT_FLOAT_EQ(BgmVolume(), kDuckedVolume) << "sound untouched";
            EXPECT_FLOAT_EQ(SfxVolume(), 1.0f);
            continue;
        }
        EXPECT_EQ(Service().GetShowRewardedVideoCount(), showCount + 1);
        EXPECT_TRUE(_calledList.empty());
        ExpectSound(0.0f, "while the video plays");
        EXPECT_TRUE(_ads->IsVideoShowing());

        _game.Step();  // the service's events
        EXPECT_EQ(_calledList, c.calledList);
        EXPECT_TRUE(_game.GetLog().Contains(c.logLine)) << c.logLine;
        EXPECT_FALSE(_ads->IsVideoShowing());
        if (!c.isSoundBackAtOnce) {
            ExpectSound(0.0f, "just after the close");
            _game.Step(4);
            ExpectSound(0.0f, "before 0.1 s");
            _game.StepSeconds(AdNetworkManager::kSoundOnDelaySeconds);
        }
        ExpectSound(1.0f, "after the ad");
        _game.StepSeconds(0.5f);
        EXPECT_EQ(_calledList, c.calledList) << "nothing more";
    }
}

// The network having no video to give is a normal outcome, a plain line; any other failure is an error.
TEST_F(AdNetworkManagerTest, ANoFillIsAPlainLineAndOtherFailuresAreErrors) {
    struct Case {
        AdError error;
        const char* line;
        bool isError;
    };
    const Case caseList[] = {
        {{2, "no video available", true}, "Video Ads Failed (no ad to show) : 2 no video available", false},
        {{5, "ad service not initialised", false}, "Video Ads Failed : 5 ad service not initialised", true},
    };
    _game.ExpectError("Video Ads Failed : 5 ad service not initialised");
    Service().SetRewardedVideoAvailable(true);
    Service().SetRewardedVideoShowScript({VideoEvent::ShowFailed});
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.line);
        _calledList.clear();
        _game.GetLog().Clear();
        Service().SetError(c.error);
        RequestVideo();
        _game.Step();
        EXPECT_EQ(_calledList, std::vector<std::string>{"failed"});
        EXPECT_TRUE(_game.GetLog().Contains(c.line));
        EXPECT_EQ(_game.GetLog().GetErrors().size(), c.isError ? 1u : 0u);
    }
}

TEST_F(AdNetworkManagerTest, NoVideoAndNoCallbacksDoesNothingAtAll) {
    _game.GetLog().Clear();
    const size_t callCount = Service().GetCallList().size();
    _audio->SetBgmVolume(kDuckedVolume);
    // All three callbacks are empty. With no video available the request takes the failed path,
    // which must cope with having nothing to call.
    _ads->ShowVideoAds({}, {}, {});
    _game.Step();
    EXPECT_EQ(Service().GetCallList().size(), callCount);
    EXPECT_TRUE(_game.GetLog().GetLines().empty());
    EXPECT_FLOAT_EQ(BgmVolume(), kDuckedVolume);
}

// A request without a video leaves the last request's callbacks in place, and a later event of
// the video showing still reaches them.
TEST_F(AdNetworkManagerTest, CallbacksBelongToTheRequestThatShowedTheVideo) {
    // No script is set, so the video goes on showing until the test fires its events by hand.
    Service().SetRewardedVideoAvailable(true);
    RequestVideo();
    Service().SetRewardedVideoAvailable(false);
    bool isOtherFailed = false;
    // This request is refused at once and must not replace the stored callbacks. If it did, the
    // Rewarded event below would run its first lambda and FAIL, and "finish" would be missing from
    // _calledList.
    _ads->ShowVideoAds([] { FAIL() << "not shown"; }, [] { FAIL() << "not shown"; },
                       [&isOtherFailed] { isOtherFailed = true; });
    EXPECT_TRUE(isOtherFailed);
    ExpectSound(0.0f, "the first video still plays");
    Service().FireRewardedVideoEvent(VideoEvent::Rewarded);
    Service().FireRewardedVideoEvent(VideoEvent::Closed);
    EXPECT_EQ(_calledList, (std::vector<std::string>{"finish", "close"}));
}

// A second video started within 0.1 s of the first one's close (here from its close callback,
// and right after it) plays silent to its end.
TEST_F(AdNetworkManagerTest, NextVideoSoonAfterACloseStaysSilent) {
    Service().SetRewardedVideoAvailable(true);
    for (bool isFromCloseCallback : {true, false}) {
        SCOPED_TRACE(isFromCloseCallback ? "from the close callback" : "right after the close");
        _ads->ShowVideoAds({},
                           [&] {
                               if (isFromCloseCallback) RequestVideo();
                           },
                           {});
        Service().FireRewardedVideoEvent(VideoEvent::Closed);
        if (!isFromCloseCallback) {
            _game.Step(2);
            RequestVideo();
        }
        _game.StepSeconds(0.5f);
        ExpectSound(0.0f, "the second video plays");
        Service().FireRewardedVideoEvent(VideoEvent::Closed);
        _game.StepSeconds(0.2f);
        ExpectSound(1.0f, "after the second video");
    }
}

TEST_F(AdNetworkManagerTest, InterstitialShowsOnlyWhenReady) {
    _game.GetLog().Clear();
    Service().SetInterstitialReady(false);
    _ads->SetOnInterstitialAd();
    EXPECT_EQ(Service().GetShowInterstitialCount(), 0);
    EXPECT_TRUE(_game.GetLog().Contains("Interstitial not ready"));

    // The Ready event is enough for the next call to show the ad, without
    // SetInterstitialReady(true).
    Service().FireInterstitialEvent(InterstitialEvent::Ready);
    _ads->SetOnInterstitialAd();
    EXPECT_EQ(Service().GetShowInterstitialCount(), 1);
    ExpectSound(1.0f, "an interstitial keeps the sound");
}

// Each interstitial event: its log line, and whether the next interstitial is requested.
TEST_F(AdNetworkManagerTest, InterstitialEventsLogAndReloadOnlyAfterAClose) {
    struct Case {
        InterstitialEvent event;
        const char* logLine;
        bool isError;
        bool isReloaded;
    };
    // Only Closed requests another interstitial. A failed load is logged as an error and not
    // retried by the manager, so the load count stays the same.
    const std::vector<Case> caseList = {
        {InterstitialEvent::Closed, "Interstitial Ads Closed", false, true},
        {InterstitialEvent::LoadFailed, "Interstitial Ads Load Failed : 42 network down", true, false},
        {InterstitialEvent::ShowFailed, "Interstitial Ads Show Failed : 42 network down", true, false},
        {InterstitialEvent::Ready, "Interstitial Ads Ready", false, false},
        {InterstitialEvent::ShowSucceeded, "Interstitial Ads Show Successed", false, false},
        {InterstitialEvent::Clicked, "Interstitial Ads Clicked", false, false},
        {InterstitialEvent::Opened, "Interstitial Ads Opened", false, false},
    };
    Service().SetError({42, "network down"});
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.logLine);
        _game.GetLog().Clear();
        const int loadCount = Service().GetLoadInterstitialCount();
        Service().FireInterstitialEvent(c.event);
        // Gives work put off to a later frame the chance to show up before the log and the load
        // count are compared.
        _game.Step(2);
        // Comparing the full list of lines means each event logs exactly one line, with exactly
        // this text.
        EXPECT_EQ(_game.GetLog().GetLines(), std::vector<std::string>{c.logLine});
        EXPECT_EQ(_game.GetLog().ContainsError(c.logLine), c.isError);
        EXPECT_EQ(Service().GetLoadInterstitialCount(), loadCount + (c.isReloaded ? 1 : 0));
    }
}

TEST_F(AdNetworkManagerTest, VideoEventsThatOnlyLog) {
    const std::vector<std::pair<VideoEvent, const char*>> caseList = {
        {VideoEvent::Opened, "Video Ads Opend"},
        {VideoEvent::Started, "Video Ads Started"},
        {VideoEvent::Ended, "Video Ads Ended"},
    };
    // The events are fired without any request before them, so the handlers must also work when no
    // callbacks are stored.
    for (const auto& [event, logLine] : caseList) {
        _game.GetLog().Clear();
        Service().FireRewardedVideoEvent(event);
        EXPECT_EQ(_game.GetLog().GetLines(), std::vector<std::string>{logLine});
    }
    for (bool isAvailable : {true, false}) {
        _game.GetLog().Clear();
        Service().FireRewardedVideoAvailabilityChanged(isAvailable);
        EXPECT_EQ(_game.GetLog().GetLines(), std::vector<std::string>{std::string("Video Ads Availability Changed : ") +
                                                                      (isAvailable ? "True" : "False")});
    }
    EXPECT_TRUE(_game.GetLog().GetErrors().empty());
}

// Once the manager is gone its events no longer reach it; a new one serves the service again.
TEST_F(AdNetworkManagerTest, EventsAfterTheManagerIsGoneAreDropped) {
    Service().SetRewardedVideoAvailable(true);
    RequestVideo();
    GameObject::Destroy(_ads->GetGameObject());
    // Destruction takes effect during the step. Only after it is the shared pointer expected to be
    // null.
    _game.Step();
    ASSERT_EQ(AdNetworkManager::_sharedInstance, nullptr);
    // The video requested above was still showing, so its callbacks were stored in the manager now
    // gone. A handler left registered with the service would run on a destroyed object.
    Service().FireRewardedVideoEvent(VideoEvent::Rewarded);
    Service().FireInterstitialEvent(InterstitialEvent::Closed);
    EXPECT_TRUE(_calledList.empty());

    // With the shared pointer null, this creates a new manager. No step follows, so its event
    // handlers must be in place from creation and not wait for Start.
    AdNetworkManager& next = AdNetworkManager::GetSharedInstance();
    bool isFinished = false;
    next.ShowVideoAds([&isFinished] { isFinished = true; }, {}, {});
    Service().FireRewardedVideoEvent(VideoEvent::Rewarded);
    EXPECT_TRUE(isFinished);
}

// The house video a desktop player sees: watched to its end it pays and then closes; closed
// early it only closes. Silent while it shows, the sound back 0.1 s after the close.
class AdNetworkManagerHouseVideoTest : public AdNetworkManagerTest {
protected:
    // Short enough to keep the test quick. The early close comes at half of it, 0.5 s, before the
    // reward is due.
    static constexpr float kVideoSeconds = 1.0f;
    // Called from the base SetUp before the manager exists, so the manager starts with the desktop
    // service instead of the scripted fake.
    void InstallService() override {
        DesktopAdService::Settings settings;
        settings.videoSeconds = kVideoSeconds;
        auto service = std::make_unique<DesktopAdService>(settings);
        // The raw pointer is taken before the move, after which PlatformServices owns the service
        // and the local pointer is empty.
        _houseAds = service.get();
        PlatformServices::InstallAdService(std::move(service));
    }
    DesktopAdService* _houseAds = nullptr;
};

TEST_F(AdNetworkManagerHouseVideoTest, WatchedOrClosedEarly) {
    for (bool isWatched : {true, false}) {
        SCOPED_TRACE(isWatched ? "watched" : "closed early");
        _calledList.clear();
        _game.Step();  // the availability the service reports after a close
        RequestVideo();
        _game.Step();
        ASSERT_EQ(_houseAds->GetState(), DesktopAdService::State::ShowingRewardedVideo);
        if (isWatched) {
            ASSERT_TRUE(_game.StepUntil([this] { return !_calledList.empty(); }, 2 * 60));
            EXPECT_EQ(_calledList, std::vector<std::string>{"finish"});
        } else {
            _game.StepSeconds(kVideoSeconds / 2);
        }
        ExpectSound(0.0f, "while the house video shows");
        ASSERT_TRUE(_houseAds->CanClose());
        _houseAds->Close();
        _game.Step();
        EXPECT_EQ(_calledList,
                  isWatched ? (std::vector<std::string>{"finish", "close"}) : std::vector<std::string>{"close"});
        _game.StepSeconds(AdNetworkManager::kSoundOnDelaySeconds + 0.05f);
        ExpectSound(1.0f, "after the house video");
        EXPECT_TRUE(_game.GetLog().GetErrors().empty());
    }
}
}  // namespace
