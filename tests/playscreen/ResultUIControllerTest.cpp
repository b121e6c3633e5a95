// The result screen: the reward paid into the record once and saved, the count-ups, the new game
// with its wallet count, the rewarded video that pays a second time, the interstitial cool time,
// the park view with its review prompt, and the labels from the string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "data/RecordStore.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/util/DateTime.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "platform/FakeAdService.h"
#include "platform/FakeAppEventLog.h"
#include "platform/FakeDeviceInfo.h"
#include "platform/FakeGameServices.h"
#include "playscreen/InterstitialCoolTime.h"
#include "playscreen/ResultUIController.h"
#include "services/Statlark.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
// Ends with a slash because child names are appended to it; the park view test cuts that slash off
// to reach the object itself.
constexpr const char* kResult = "ResultUI/Popup/BackgroundImage/";
constexpr const char* kRestart = "ResultUI/Popup/BackgroundImage/RestartButton";
constexpr const char* kAdButton = "ResultUI/Popup/BackgroundImage/ViewAdButton";
constexpr const char* kViewButton = "ResultUI/Popup/ViewButton";
constexpr const char* kWallet = "ResultUI/Popup/Gold/Set/CoinText";
// From the opening to the end of the count-up: a 1 s pause, 1 s of counting, a frame to spare.
constexpr float kCountUpSeconds = 2.1f;
// From the restart tap to the new board and the closed panel: 0.7 s, the wallet count of 1.5 s,
// 1 s, the closing clip of 0.25 s.
constexpr float kRestartSeconds = 3.5f;

class ResultUIControllerTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // A phone without a signed-in player: the save stays local unless a test signs in.
        _game.GetDeviceInfo().SetPlatform(PlatformKind::Android);
        // No start items: the restart starts the new game itself (the start screen is tested apart).
        Record()._startItemCount = {0, 0, 0};
        _result = ResultUIController::_sharedInstance;
        ASSERT_NE(_result, nullptr);
        // The analytics documents as they go out (no store in these tests).
        Statlark::GetSharedInstance().SetAppKey("qlbyev");
        Statlark::SetObserver([this](const std::string& key, const nlohmann::ordered_json& document) {
            _analyticsList.emplace_back(key, document);
        });
    }
    void TearDown() override {
        Statlark::SetObserver({});
        PanelFixture::TearDown();
    }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> _analyticsList;

    // A finished game of this population on the board, its result opened.
    void OpenResult(int32_t population) {
        // Puts two rides on the board and sets the population, so the result opens over a game
        // with a score and not over an empty one.
        Resume({{0, 0, 1}, {0, 1, 2}}, population);
        GameDataManager::GetSharedInstance().ClearPrevData();  // as the game over does
        _result->SetOnResultUI(population);
        // One frame, so that the opening has run while the count-up is still in its pause.
        _game.Step();
    }
    static bool IsInteractable(const std::string& path) {
        return Object(path)->GetComponent<Button>()->IsInteractable();
    }
    // Loads a fresh copy from the store and does not look at the record in memory, so it tells a
    // saved reward from one that was merely added. A failed load fails the test and the returned
    // value is then the default one.
    static int32_t StoredCoin() {
        PlayerStatistics stored;
        EXPECT_EQ(RecordStore::Load(RecordStore::kGameDataKey, stored, "No Data"), RecordStore::LoadResult::Loaded);
        return stored._coin;
    }
    // Looks at the popup object in the scene and not at a flag of the controller, so it reports
    // what the player would see.
    bool IsResultShown() const { return _result->GetGameObject()->Find("Popup")->IsActiveInHierarchy(); }
    // Counts the nonzero tiers of the board, which shows whether the old game's board was
    // replaced.
    int RideCount() const {
        std::vector<int32_t> tiers = _board->GetBoardTiers();
        return static_cast<int>(std::count_if(tiers.begin(), tiers.end(), [](int32_t t) { return t != 0; }));
    }
    // A negative number sets a time already past, so the interstitial is allowed; a positive one
    // holds it back.
    void SetCoolTimeMinutesFromNow(double minutes) {
        GameDataManager::GetSharedInstance().SetInterstitialCoolTime(DateTime::Now().AddMinutes(minutes));
    }

    ResultUIController* _result = nullptr;
};

// The reward is 6 percent of the population, cut to a whole number: 1234 gives 74.04, so 74 coins
// and 1000 + 74 = 1074. Payment belongs to the opening, which is why later taps and restarts only
// animate a sum already stored.
TEST_F(ResultUIControllerTest, TheRewardIsPaidIntoTheRecordOnceAndSaved) {
    Record()._coin = 1000;
    Record()._bestScore = 500;
    OpenResult(1234);
    EXPECT_EQ(_result->GetCoin(), 74);
    // The coins from before the payment are kept apart, because the wallet label has to start from
    // them when it counts up.
    EXPECT_EQ(_result->GetPrevCoin(), 1000);
    EXPECT_EQ(Record()._coin, 1074) << "paid at once, before any count-up";
    EXPECT_EQ(StoredCoin(), 1074) << "and saved";
    EXPECT_EQ(Record()._bestScore, 1234);
    EXPECT_EQ(TextAt(kWallet), "1000") << "the wallet shows the coins before the reward";

    // A second opening while the result shows, a double tap and a second restart pay nothing.
    _result->SetOnResultUI(1234);
    // The buttons stay off until the count-up is over, so the restart can be tapped only after
    // this wait.
    StepFor(kCountUpSeconds);
    EXPECT_TRUE(_game.Click(kRestart));
    EXPECT_FALSE(_game.Click(kRestart)) << "the restart button is off once tapped";
    // Calls the method directly, past the disabled button, so the restart must guard itself
    // against running twice.
    _result->RestartGame();
    StepFor(kRestartSeconds);
    EXPECT_FALSE(IsResultShown());
    EXPECT_EQ(RideCount(), 2) << "a new game starts with two rides";
    EXPECT_EQ(_board->GetCurrentScore(), 0);
    EXPECT_EQ(Record()._coin, 1074);
    EXPECT_EQ(StoredCoin(), 1074);
    EXPECT_EQ(TextAt(kWallet), "1074") << "the coins were counted into the wallet";
    // Waits a full restart again. A second restart queued behind the first would have rebuilt the
    // board by then.
    StepFor(kRestartSeconds);
    EXPECT_EQ(RideCount(), 2) << "the board was rebuilt once";
}

// The best score moves up or not at all: 100 is below 9000, so the record keeps 9000, yet the
// reward of 6 is still worked out.
TEST_F(ResultUIControllerTest, ABestScoreAboveThePopulationStays) {
    Record()._bestScore = 9000;
    OpenResult(100);
    EXPECT_EQ(Record()._bestScore, 9000);
    EXPECT_EQ(_result->GetCoin(), 6);
}

TEST_F(ResultUIControllerTest, TheRecordIsCopiedToTheServerWhenTheResultOpens) {
    _game.GetDeviceInfo().SetPlatform(PlatformKind::Other);
    _game.GetGameServices().SetSignedIn(true);  // the desktop's local profile names the record
    Settings::Set("GameDataServerUrl", "http://127.0.0.1:1/gamedata");
    const size_t before = HttpClient::GetActiveCount();
    OpenResult(1000);
    EXPECT_EQ(HttpClient::GetActiveCount(), before + 1) << "one upload under way";
    HttpClient::Reset();
}

// Follows one result through both animations: the count up to the reward after the opening, then
// the count down into the wallet after the restart tap. The buttons are off during each of them.
TEST_F(ResultUIControllerTest, TheNumbersCountUpAfterAPauseWhileTheButtonsWait) {
    // The expected texts are written out in English, so the language is fixed before the result
    // builds its labels.
    LocalizationManager::GetSharedInstance().LoadScript(kEnglish);
    OpenResult(1234567);
    EXPECT_EQ(TextAt(std::string(kResult) + "PopulationText"), "Population 0");
    EXPECT_EQ(TextAt(std::string(kResult) + "CoinText"), "Coins +0");
    for (const char* button : {kRestart, kAdButton, kViewButton}) EXPECT_FALSE(IsInteractable(button)) << button;
    EXPECT_FALSE(_game.Click(kRestart));

    // 1.5 s is past the 1 s pause and about halfway through the 1 s count. The number must be
    // strictly between its ends, which a label set in one jump would fail.
    StepFor(1.5f);
    const std::string halfway = TextAt(std::string(kResult) + "PopulationText");
    EXPECT_NE(halfway, "Population 0");
    EXPECT_NE(halfway, "Population 1,234,567");
    EXPECT_EQ(Plays(SfxType::Result_CoinUp), 1u);

    // Brings the total to 2.1 s, just past the end of the count at 2 s.
    StepFor(0.6f);
    EXPECT_EQ(TextAt(std::string(kResult) + "PopulationText"), "Population 1,234,567");
    EXPECT_EQ(TextAt(std::string(kResult) + "CoinText"), "Coins +74,074");
    for (const char* button : {kRestart, kAdButton, kViewButton}) EXPECT_TRUE(IsInteractable(button)) << button;

    // The new game counts this game's coins down and the wallet up.
    const int32_t before = _result->GetPrevCoin();
    EXPECT_TRUE(_game.Click(kRestart));
    for (const char* button : {kRestart, kAdButton, kViewButton}) EXPECT_FALSE(IsInteractable(button)) << button;
    // The wallet count runs from 0.7 s to 2.2 s after the tap, so at 1.5 s it is a little over
    // halfway, while the coins of this game have already reached 0.
    StepFor(1.5f);
    EXPECT_EQ(TextAt(std::string(kResult) + "CoinText"), "Coins +0");
    // The wallet label has no digit grouping, so the whole number can be parsed. With a comma in
    // it, parsing would stop at the first group.
    const int32_t walletHalfway = std::stoi(TextAt(kWallet));
    EXPECT_GT(walletHalfway, before);
    EXPECT_LT(walletHalfway, before + 74074);
    // 2.5 s after the tap, past the end of the wallet count at 2.2 s.
    StepFor(1.0f);
    EXPECT_EQ(TextAt(kWallet), std::to_string(before + 74074));
}

TEST_F(ResultUIControllerTest, TheFirstAmusementAchievementIsReportedOnASignedInAndroid) {
    struct Case {
        PlatformKind platform;
        bool isSignedIn;
        bool isReported;
    };
    const Case cases[] = {
        {PlatformKind::Android, true, true}, {PlatformKind::Android, false, false}, {PlatformKind::IOS, true, false}};
    FakeGameServices& services = _game.GetGameServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform) * 10 + c.isSignedIn);
        _game.GetDeviceInfo().SetPlatform(c.platform);
        services.SetSignedIn(c.isSignedIn);
        const std::vector<std::string> before = services.GetCallList();
        OpenResult(200);
        const std::vector<std::string>& after = services.GetCallList();
        const long reports = std::count(after.begin() + static_cast<long>(before.size()), after.end(),
                                        std::string("ReportProgress achievement_first_amusement 100"));
        EXPECT_EQ(reports, c.isReported ? 1 : 0);
        StepFor(kCountUpSeconds);
        ASSERT_TRUE(_game.Click(kRestart));
        StepFor(kRestartSeconds);
    }
}

// The result puts its own handler on top of the stack. It swallows the key, so the press neither
// closes the result nor reaches the root handler with its quit question.
TEST_F(ResultUIControllerTest, TheBackKeyChangesNothing) {
    OpenResult(500);
    const std::vector<std::string> stack = BackStackOperations();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back(), ResultUIController::kBackButtonEvent);
    _game.PressBack();
    StepFor(0.5f);
    EXPECT_TRUE(IsResultShown());
    EXPECT_EQ(BackStackOperations(), stack);
}

TEST_F(ResultUIControllerTest, TheVideoPaysTheRewardASecondTimeAndOnlyOnce) {
    using Event = FakeAdService::VideoEvent;
    struct Case {
        const char* name;
        bool isAvailable;
        std::vector<Event> script;
        bool isPaid;
        bool isPopupShown;  // "Pop_Ads_Title" tells the player there was no video
    };
    const Case cases[] = {
        {"paid", true, {Event::Rewarded, Event::Closed}, true, false},
        {"closed before it paid", true, {Event::Closed}, false, false},
        {"no video", false, {}, false, true},
        {"failed to show", true, {Event::ShowFailed}, false, true},
    };
    _game.ExpectError("Video Ads Failed");
    FakeAdService& ads = _game.GetAdService();
    PopupUIController* popup = PopupUIController::_sharedInstance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.SetRewardedVideoAvailable(c.isAvailable);
        ads.SetRewardedVideoShowScript(c.script);
        Record()._coin = 1000;
        OpenResult(1000);
        StepFor(kCountUpSeconds);
        ASSERT_TRUE(_game.Click(kAdButton));
        StepFor(0.2f);
        EXPECT_FALSE(IsInteractable(kAdButton)) << "one video per result, whatever its outcome";
        EXPECT_FALSE(_game.Click(kAdButton));
        EXPECT_EQ(_result->GetIsAdReward(), c.isPaid);
        EXPECT_EQ(Record()._coin, c.isPaid ? 1120 : 1060);
        EXPECT_EQ(StoredCoin(), c.isPaid ? 1120 : 1060);
        EXPECT_FALSE(LoadingUIController::_sharedInstance->IsPanelOn()) << "the loading overlay is gone";
        EXPECT_EQ(popup->IsPanelOn(), c.isPopupShown);
        if (c.isPopupShown) {
            EXPECT_EQ(popup->GetScriptKey(), "Pop_Ads_Text");
            popup->OnOkButton();
        }
        StepFor(2.0f);
        EXPECT_EQ(TextAt(std::string(kResult) + "CoinText"), c.isPaid ? "Coins +120" : "Coins +60");
        ASSERT_TRUE(_game.Click(kRestart)) << "the new game is still offered";
        _game.Step();
        EXPECT_GT(std::stoi(TextAt(std::string(kResult) + "CoinText").substr(7)), c.isPaid ? 110 : 50)
            << "the count into the wallet starts from the figure shown";
        StepFor(kRestartSeconds);
        EXPECT_FALSE(IsResultShown());
        EXPECT_EQ(Record()._coin, c.isPaid ? 1120 : 1060) << "the restart pays nothing more";
        const auto& events = _game.GetAppEventLog().GetEventList();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().name, "advertisement");
        ASSERT_EQ(events.back().parameterList.size(), 1u);
        EXPECT_EQ(events.back().parameterList[0].first, "2x_coin");
        EXPECT_EQ(std::get<std::string>(events.back().parameterList[0].second), c.isPaid ? "true" : "false");
        ASSERT_FALSE(_analyticsList.empty());
        EXPECT_EQ(_analyticsList.back().first, "advertisement");
        EXPECT_EQ(_analyticsList.back().second.begin().key(), "2x_coin");
        EXPECT_EQ(_analyticsList.back().second["2x_coin"], c.isPaid);
        StepFor(1.0f);
    }
    EXPECT_EQ(ads.GetShowRewardedVideoCount(), 3) << "one show per result with a video";
}

TEST_F(ResultUIControllerTest, ANewGameRightAfterAPaidVideoCountsTheCoinsIntoTheWalletAlone) {
    FakeAdService& ads = _game.GetAdService();
    ads.SetRewardedVideoAvailable(true);
    ads.SetRewardedVideoShowScript({FakeAdService::VideoEvent::Rewarded, FakeAdService::VideoEvent::Closed});
    Record()._coin = 0;
    OpenResult(1000);
    StepFor(kCountUpSeconds);
    ASSERT_TRUE(_game.Click(kAdButton));
    StepFor(0.6f);  // the double-reward count has begun
    SetCoolTimeMinutesFromNow(-10);
    ads.SetInterstitialReady(true);
    ASSERT_TRUE(_game.Click(kRestart));
    StepFor(1.5f);
    EXPECT_EQ(TextAt(std::string(kResult) + "CoinText"), "Coins +0") << "the double-reward count gave way";
    EXPECT_FALSE(Object(std::string(kResult) + "Direction_Ads-Coin2x")->IsActiveSelf());
    StepFor(kRestartSeconds);
    EXPECT_EQ(Record()._coin, 120);
    EXPECT_EQ(TextAt(kWallet), "120");
    EXPECT_EQ(ads.GetShowInterstitialCount(), 1) << "after a paid video only the play tab's check shows one";
}

// The rule adds one minute but goes no further than three minutes from now: 1 becomes 2, -30
// becomes -29, and 10 would become 11 and is brought down to 3.
TEST_F(ResultUIControllerTest, AClosedVideoMovesTheInterstitialCoolTime) {
    const std::pair<double, double> cases[] = {{1, 2}, {-30, -29}, {10, 3}};
    for (const auto& [before, after] : cases) {
        SetCoolTimeMinutesFromNow(before);
        InterstitialCoolTime::ApplyRewardedVideoRule();
        // An exact comparison, which holds as long as the clock stands still between setting the
        // time and reading it.
        EXPECT_EQ(GameDataManager::GetSharedInstance().GetInterstitialCoolTime(), DateTime::Now().AddMinutes(after))
            << before;
    }
}

// The ad waits until 0.5 s after the new board, so the count is checked once before that moment
// and once after it.
TEST_F(ResultUIControllerTest, ARestartWithoutAPaidVideoShowsAnInterstitialWhenItsCoolTimeHasPassed) {
    struct Case {
        double coolTimeMinutes;
        int interstitials;
    };
    FakeAdService& ads = _game.GetAdService();
    for (const Case& c : {Case{-1, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.coolTimeMinutes);
        ads.SetInterstitialReady(true);
        const int before = ads.GetShowInterstitialCount();
        OpenResult(300);
        StepFor(kCountUpSeconds);
        // Set just before the tap, so that what the opening did to the cool time does not matter.
        // One minute is far longer than the steps of a round, so the second row stays blocked
        // throughout.
        SetCoolTimeMinutesFromNow(c.coolTimeMinutes);
        ASSERT_TRUE(_game.Click(kRestart));
        StepFor(kRestartSeconds);
        EXPECT_EQ(ads.GetShowInterstitialCount(), before) << "not before 0.5 s after the new board";
        StepFor(0.6f);
        EXPECT_EQ(ads.GetShowInterstitialCount(), before + c.interstitials);
        if (c.interstitials) {
            // Showing an interstitial starts a new cool time of three minutes.
            EXPECT_EQ(GameDataManager::GetSharedInstance().GetInterstitialCoolTime(), DateTime::Now().AddMinutes(3));
        }
    }
}

TEST_F(ResultUIControllerTest, TheParkViewAsksForAReviewOncePerAppVersion) {
    for (PlatformKind platform : {PlatformKind::Android, PlatformKind::IOS}) {
        SCOPED_TRACE(static_cast<int>(platform));
        GameDataManager::GetSharedInstance().SetRateVersion("0.0.0");
        FakeDeviceInfo& device = _game.GetDeviceInfo();
        device.SetPlatform(platform);
        device.SetAppVersion("1.2.0");
        OpenResult(300);
        StepFor(kCountUpSeconds);
        GameObject* content = Object(std::string(kResult).substr(0, std::string(kResult).size() - 1));
        GameObject* veil = Object("ResultUI/Veil");
        for (int entry = 0; entry < 2; ++entry) {
            EXPECT_TRUE(veil->IsActiveInHierarchy());
            ASSERT_TRUE(_game.Click(kViewButton));
            EXPECT_FALSE(content->IsActiveSelf());
            EXPECT_FALSE(veil->IsActiveSelf()) << "the park is seen without the result's veil";
            EXPECT_TRUE(_result->GetIsParkView());
            EXPECT_EQ(TextAt(std::string(kViewButton) + "/Text"), TableText("Result_End"));
            PopupUIController* popup = PopupUIController::_sharedInstance;
            if (platform == PlatformKind::IOS) {
                EXPECT_EQ(device.GetStoreReviewCount(), 1);
                EXPECT_FALSE(popup->IsPanelOn());
            } else {
                EXPECT_EQ(popup->IsPanelOn(), entry == 0) << entry;
                if (entry == 0) {
                    EXPECT_EQ(popup->GetScriptKey(), "Pop_Review_Text01");
                    popup->OnOkButton();
                    EXPECT_EQ(device.GetOpenedUrlList(), std::vector<std::string>{Settings::GetString("StoreUrl")});
                    StepFor(0.5f);
                }
            }
            EXPECT_EQ(GameDataManager::GetSharedInstance().GetRateVersion(), "1.2.0");
            ASSERT_TRUE(_game.Click(kViewButton));
            EXPECT_TRUE(content->IsActiveSelf());
            EXPECT_TRUE(veil->IsActiveSelf());
            EXPECT_FALSE(_result->GetIsParkView());
            EXPECT_EQ(TextAt(std::string(kViewButton) + "/Text"), TableText("Result_View"));
        }
        ASSERT_TRUE(_game.Click(kRestart));
        StepFor(kRestartSeconds);
    }
}

// Checks the finished texts and then switches the language with the result still open, where the
// labels have to change without a new opening.
TEST_F(ResultUIControllerTest, TheResultShowsTheTablesTextsWithDigitGroupedNumbers) {
    auto label = [&](const std::string& path) { return TextAt(std::string(kResult) + path); };
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    OpenResult(1234567);
    StepFor(kCountUpSeconds);
    EXPECT_EQ(label("Title"), "Result");
    EXPECT_EQ(label("PopulationText"), "Population 1,234,567");
    EXPECT_EQ(label("CoinText"), "Coins +74,074");
    EXPECT_EQ(label("RestartButton/Text"), "New game");
    EXPECT_EQ(label("ViewAdButton/Text"), TableText("Result_AdButton"));
    EXPECT_EQ(TextAt(std::string(kViewButton) + "/Text"), TableText("Result_View"));
    texts.LoadScript(23);
    EXPECT_EQ(label("Title"), "결과") << "the static labels follow the language";
    EXPECT_EQ(label("RestartButton/Text"), "새 게임");
    // Puts English back, so the language change does not carry over to what runs next.
    texts.LoadScript(kEnglish);

    // 16 gives 0.96 and so no coin, 17 gives 1.02 and so the first one. The 3,000,000 row checks
    // that a large population still gives its exact 180,000.
    const std::pair<int32_t, int32_t> coinCases[] = {{16, 0}, {17, 1}, {100, 6}, {1234, 74}, {3000000, 180000}};
    for (const auto& [population, coin] : coinCases)
        EXPECT_EQ(ResultUIController::GetResultCoin(population), coin) << population;
}
}  // namespace
