// Fever in the shipped GameScene: the offer popup and its video, the countdown on real time across
// a restart of the app, its end at the expiry, a clock moved either way, and failed videos.
#include <gtest/gtest.h>

#include <string>

#include "data/GameDataManager.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "platform/FakeAdService.h"
#include "playscreen/FeverPopupUIController.h"
#include "playscreen/FeverUIController.h"
#include "playscreen/PlaySceneUIController.h"
#include "tests/board/PlaySceneFixture.h"

namespace {
using playscenetest::PlaySceneFixture;

const std::string kLeft = "PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/TopUI/LEFT/";
const std::string kOffer = kLeft + "Fever_Ads_View";
const std::string kCountdown = kLeft + "Fever_On";

class FeverUIControllerTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        Record()._isGatchTutorial = true;  // no lottery tutorial over the play tab
    }
    static GameObject* Object(const std::string& path) { return GameObject::FindGlobal(path); }
    static bool IsShown(const std::string& path) { return Object(path)->IsActiveInHierarchy(); }
    static std::string TimeText() {
        return Object(kCountdown + "/TimeAnchor/Text_Time")->GetComponent<Text>()->GetText();
    }
    static FeverUIController* Countdown() { return Object(kCountdown)->GetComponent<FeverUIController>(); }
    static bool IsPopupOn() { return FeverPopupUIController::_sharedInstance->IsPanelOn(); }
    // The app closed and opened again: the record read back from the store, the scene loaded anew.
    void Restart() {
        GameDataManager& data = GameDataManager::GetSharedInstance();
        data.SaveData(false);
        data.CreateFirstRunPlayerStatistics();
        data.LoadData();
        ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
        _game.Step();
    }
    void SetFever(double minutesLeft) {
        Record()._isFeverMode = true;
        Record()._isBoostTutorial = true;
        Record()._feverModeExpireTime = DateTime::Now().AddMinutes(minutesLeft);
    }
};

TEST_F(FeverUIControllerTest, TheCountdownReadsInDaysHoursOrMinutes) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case caseList[] = {
        {59 * 60 + 59, "59m 59s"}, {9 * 60 + 59, "09m 59s"}, {3600, "01h 00m"}, {2 * 3600 + 5 * 60, "02h 05m"},
        {25 * 3600, "1days"},      {3 * 86400 + 5, "3days"}, {0.5, "00m 00s"},
    };
    for (const Case& c : caseList)
        EXPECT_EQ(FeverUIController::FormatRemainTime(TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;

    // An expiry ten years away shows the endless mark and no time.
    Object(kCountdown)->SetActive(true);
    Countdown()->SetRemainTime(DateTime::Now().AddDays(FeverUIController::kInfiniteDays));
    EXPECT_TRUE(IsShown(kCountdown + "/Fever_Infinite"));
    EXPECT_FALSE(IsShown(kCountdown + "/TimeAnchor"));
    Countdown()->SetRemainTime(DateTime::Now().AddDays(FeverUIController::kInfiniteDays - 1));
    EXPECT_FALSE(IsShown(kCountdown + "/Fever_Infinite"));
    EXPECT_EQ(TimeText(), "3650days");
}

TEST_F(FeverUIControllerTest, AVideoGivesTenMinutesThatRunAcrossARestartAndEndAtTheExpiry) {
    FakeAdService& ads = _game.GetAdService();
    ads.SetRewardedVideoAvailable(true);
    ads.SetRewardedVideoShowScript({FakeAdService::VideoEvent::Rewarded, FakeAdService::VideoEvent::Closed});
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.SetAdFeverCount(0);
    EXPECT_TRUE(IsShown(kOffer));
    EXPECT_FALSE(IsShown(kCountdown));
    ASSERT_TRUE(_game.Click(kOffer + "/Button_ViewAds"));
    EXPECT_TRUE(IsPopupOn());
    ASSERT_TRUE(_game.Click("FeverPopupUI/Popup/AdViewButton"));
    _game.Step(2);
    EXPECT_TRUE(Record()._isFeverMode);
    EXPECT_EQ(Record()._feverModeExpireTime, DateTime::Now().AddMinutes(10));
    EXPECT_EQ(data.GetAdFeverCount(), 1);
    EXPECT_FALSE(IsShown(kOffer));
    EXPECT_TRUE(IsShown(kCountdown));
    EXPECT_EQ(TimeText(), "10m 00s");
    EXPECT_FALSE(IsPopupOn());
    EXPECT_FALSE(LoadingUIController::_sharedInstance->IsPanelOn());

    // Four minutes later the app opens again: six minutes are left.
    Clock::AdvanceSeconds(4 * 60);
    Restart();
    EXPECT_TRUE(Record()._isFeverMode);
    EXPECT_TRUE(IsShown(kCountdown));
    EXPECT_EQ(TimeText(), "06m 00s");
    Clock::AdvanceSeconds(1);  // the frames' clock is fixed: the test moves it
    _game.StepSeconds(1.05f);
    EXPECT_EQ(TimeText(), "05m 59s") << "the countdown runs on the clock";

    // The expiry reached while playing ends the fever on the next refresh.
    Clock::AdvanceSeconds(5 * 60 + 59);
    _game.StepSeconds(1.05f);
    EXPECT_FALSE(Record()._isFeverMode);
    EXPECT_TRUE(IsShown(kOffer));
    EXPECT_FALSE(IsShown(kCountdown));
}

TEST_F(FeverUIControllerTest, AnExpiryPassedOrReachedEndsTheFeverAtTheStart) {
    for (double minutesLeft : {0.0, -30.0}) {
        SCOPED_TRACE(minutesLeft);
        SetFever(minutesLeft);
        Restart();
        EXPECT_FALSE(Record()._isFeverMode) << "ended before the first swipe";
        EXPECT_TRUE(IsShown(kOffer));
        EXPECT_FALSE(IsShown(kCountdown));
    }
}

TEST_F(FeverUIControllerTest, AClockSetBackCannotStretchAFeverAndOneSetForwardEndsIt) {
    // The clock was set back three days after a fever began: it still ends ten minutes from now.
    SetFever(3 * 24 * 60);
    Restart();
    EXPECT_TRUE(Record()._isFeverMode);
    EXPECT_EQ(Record()._feverModeExpireTime, DateTime::Now().AddMinutes(10));
    EXPECT_EQ(TimeText(), "10m 00s");
    Restart();  // the cut expiry was kept
    EXPECT_EQ(Record()._feverModeExpireTime, DateTime::Now().AddMinutes(10));

    // The clock moved an hour forward while playing.
    Clock::AdvanceSeconds(3600);
    _game.StepSeconds(1.05f);
    EXPECT_FALSE(Record()._isFeverMode);
    EXPECT_TRUE(IsShown(kOffer));
}

TEST_F(FeverUIControllerTest, AFailedOrClosedVideoClosesThePopupAndLeavesFeverOff) {
    FakeAdService& ads = _game.GetAdService();
    struct Case {
        const char* name;
        bool isAvailable;
        bool isFailurePopup;
    };
    for (const Case& c : {Case{"no video", false, true}, Case{"closed before paying", true, false}}) {
        SCOPED_TRACE(c.name);
        PopupUIController::_sharedInstance->ClosePopupUI();
        _game.StepSeconds(0.3f);
        ads.SetRewardedVideoAvailable(c.isAvailable);
        ads.SetRewardedVideoShowScript({FakeAdService::VideoEvent::Closed});
        ASSERT_TRUE(_game.Click(kOffer + "/Button_ViewAds"));
        ASSERT_TRUE(_game.Click("FeverPopupUI/Popup/AdViewButton"));
        _game.Step(2);
        EXPECT_FALSE(IsPopupOn());
        EXPECT_FALSE(LoadingUIController::_sharedInstance->IsPanelOn());
        EXPECT_EQ(PopupUIController::_sharedInstance->IsPanelOn(), c.isFailurePopup);
        if (c.isFailurePopup) {
            EXPECT_EQ(PopupUIController::_sharedInstance->GetScriptKey(), "Pop_Ads_Text");
        }
        EXPECT_FALSE(Record()._isFeverMode);
        EXPECT_TRUE(IsShown(kOffer));
    }
}

TEST_F(FeverUIControllerTest, TheBackKeyAndTheCloseButtonCloseTheOffer) {
    for (bool isBackKey : {true, false}) {
        ASSERT_TRUE(_game.Click(kOffer + "/Button_ViewAds"));
        EXPECT_TRUE(IsPopupOn());
        if (isBackKey) _game.PressBack();
        else ASSERT_TRUE(_game.Click("FeverPopupUI/Popup/CloseButton"));
        EXPECT_FALSE(IsPopupOn());
        _game.StepSeconds(0.3f);
    }
    EXPECT_FALSE(Record()._isFeverMode);
}

TEST_F(FeverUIControllerTest, TheOfferButtonShowsItsVideoMarkOrItsText) {
    PlaySceneUIController* hud = PlaySceneUIController::_sharedInstance;
    for (bool isOn : {false, true}) {
        hud->SetOnOffButtonAdState(isOn);
        EXPECT_EQ(IsShown(kOffer + "/Button_ViewAds/Image"), isOn);
        EXPECT_EQ(IsShown(kOffer + "/Button_ViewAds/Text"), !isOn);
    }
}

}  // namespace
