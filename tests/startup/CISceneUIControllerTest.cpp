// The start-up scene: logos, copyright line and terms by device, the sign-in choice and its
// outcomes, returning players going straight on, and the load of the game scene.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameDataServer.h"
#include "data/GameDataManager.h"
#include "data/RecordSerializer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "gameui/SpriteChangeController.h"
#include "platform/FakeAppEventLog.h"
#include "platform/FakeDeviceInfo.h"
#include "platform/FakeGameServices.h"
#include "services/Statlark.h"
#include "services/TextLocalizationController.h"
#include "startup/CISceneUIController.h"
#include "tests/support/AnalyticsCapture.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr const char* kUi = "CICanvas/CISceneUI/";

class CISceneTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Set(Statlark::kAppKeySetting, "qlbytest"); }

    void Start(PlatformKind platform, SystemLanguage language) {
        _game.GetDeviceInfo().SetPlatform(platform);
        _game.GetDeviceInfo().SetSystemLanguage(language);
        ASSERT_TRUE(SceneManager::LoadScene("CIScene"));
        ASSERT_EQ(SceneManager::GetLastLoadErrorCount(), 0);
        _game.Step();
    }
    GameObject* Ui(const std::string& path) const { return GameObject::FindGlobal(kUi + path); }
    bool IsShown(const std::string& path) const {
        GameObject* o = Ui(path);
        return o && o->IsActiveInHierarchy();
    }
    bool AreButtonsShown() const { return IsShown("Button_AppleGameCenter") && IsShown("Button_GuestLogin"); }
    bool IsTermsShown() const { return CISceneUIController::_sharedInstance->IsKorTermShown(); }
    GameDataManager& Data() { return GameDataManager::GetSharedInstance(); }
    // Steps until the game scene is there; a request is given the real time it needs.
    bool StepUntilGameScene(int maxFrames = 600) {
        return _game.StepUntilAnswered([] { return SceneManager::GetActiveSceneName() == "GameScene"; }, maxFrames);
    }
    PopupUIController& Popup() { return *PopupUIController::_sharedInstance; }

    HeadlessGame _game;
};

// The first start by device: the publisher logo and its copyright line on Android, the partner
// logo on a Korean device, the Korean terms on a Korean Android device that has not accepted
// them, and the sign-in and guest buttons 1 s after the logo time.
TEST_F(CISceneTest, FirstStartShowsLogosTermsAndButtonsByDevice) {
    struct Case {
        const char* name;
        PlatformKind platform;
        SystemLanguage language;
        bool isTermAccepted;
        bool isPartnerLogo, isPublisherLogo, isTerms;
        float logoSeconds;
        const char* signInText;
        int signInPicture;
    };
    const Case cases[] = {
        {"Korean Android", PlatformKind::Android, SystemLanguage::Korean, false, true, true, true, 1.5f, "Login_Google",
         1},
        {"Korean Android, terms accepted", PlatformKind::Android, SystemLanguage::Korean, true, true, true, false, 1.5f,
         "Login_Google", 1},
        {"English desktop", PlatformKind::Other, SystemLanguage::English, false, false, false, false, 0, "Login_App",
         0},
        {"Korean iPhone", PlatformKind::IOS, SystemLanguage::Korean, false, true, false, false, 0, "Login_App", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Preferences::GetSharedInstance().DeleteAll());
        if (c.isTermAccepted) Data().SetIsViewTerm();
        Start(c.platform, c.language);
        EXPECT_EQ(IsShown("VELTO_CI"), c.isPartnerLogo);
        EXPECT_EQ(IsShown("BRINDLE_CI"), c.isPublisherLogo);
        EXPECT_EQ(IsShown("Text_Copyright_with_Brindle"), c.platform == PlatformKind::Android);
        EXPECT_EQ(IsShown("Text_Copyright"), c.platform != PlatformKind::Android);
        EXPECT_EQ(Ui("Button_AppleGameCenter/Text")->GetComponent<TextLocalizationController>()->GetLocalizationId(),
                  c.signInText);
        EXPECT_EQ(Ui("Button_AppleGameCenter")->GetComponent<SpriteChangeController>()->GetSpriteIndex(),
                  c.signInPicture);
        EXPECT_FALSE(AreButtonsShown());
        EXPECT_FALSE(IsTermsShown());

        _game.StepSeconds(c.logoSeconds + 0.1f);
        EXPECT_EQ(IsTermsShown(), c.isTerms);
        EXPECT_FALSE(IsShown("BRINDLE_CI")) << "the publisher logo goes after its time";
        EXPECT_FALSE(AreButtonsShown());
        _game.StepSeconds(0.8f);
        EXPECT_FALSE(AreButtonsShown());
        _game.StepSeconds(0.2f);
        EXPECT_TRUE(AreButtonsShown()) << "behind the terms, if any";
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "CIScene") << "a first-time player chooses first";
    }
}

// Both agreements must be checked, in either order, for the terms to close; unchecking one
// keeps them open.
TEST_F(CISceneTest, TheTwoAgreeButtonsCloseTheTermsOnlyWhenBothAreChecked) {
    const std::string privacy = std::string(kUi) + "Terms_KOREAN/Popup/PrivacyPolicy/Button_Agree";
    const std::string terms = std::string(kUi) + "Terms_KOREAN/Popup/Terms of Service/Button_Agree";
    Start(PlatformKind::Android, SystemLanguage::Korean);
    _game.StepSeconds(1.6f);
    ASSERT_TRUE(IsTermsShown());
    EXPECT_TRUE(_game.Click(privacy));
    EXPECT_TRUE(IsShown("Terms_KOREAN/Popup/PrivacyPolicy/Button_Agree/Image_Check"));
    EXPECT_TRUE(_game.Click(privacy));  // unchecked again
    EXPECT_TRUE(_game.Click(terms));
    EXPECT_TRUE(IsTermsShown());
    EXPECT_FALSE(Data().GetIsViewTerm());
    // The links open the documents' addresses.
    Settings::Set(CISceneUIController::kKorPrivacyUrlSetting, "https://example.com/kor-privacy");
    EXPECT_TRUE(_game.Click(std::string(kUi) + "Terms_KOREAN/Popup/PrivacyPolicy/Text_Terms"));
    ASSERT_FALSE(_game.GetDeviceInfo().GetOpenedUrlList().empty());
    EXPECT_EQ(_game.GetDeviceInfo().GetOpenedUrlList().back(), "https://example.com/kor-privacy");

    EXPECT_TRUE(_game.Click(privacy));
    EXPECT_FALSE(IsTermsShown());
    EXPECT_TRUE(Data().GetIsViewTerm());
}

TEST_F(CISceneTest, ARefusedSignInShowsTheErrorAndTheChoiceStays) {
    Start(PlatformKind::Android, SystemLanguage::English);
    _game.StepSeconds(2.6f);
    ASSERT_TRUE(AreButtonsShown());
    ASSERT_TRUE(_game.Click(std::string(kUi) + "Button_AppleGameCenter"));
    EXPECT_TRUE(LoadingUIController::_sharedInstance->IsPanelOn());
    ASSERT_TRUE(_game.GetGameServices().AnswerAuthenticate(false));
    _game.Step();
    EXPECT_FALSE(LoadingUIController::_sharedInstance->IsPanelOn());
    EXPECT_TRUE(Popup().IsPanelOn());
    EXPECT_EQ(Popup().GetScriptKey(), "Pop_Error_Text");
    EXPECT_EQ(Data().GetLogInState(), LogInState::FirstTime);
    Popup().OnOkButton();
    _game.StepSeconds(2);
    EXPECT_TRUE(AreButtonsShown());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "CIScene");
    EXPECT_TRUE(_game.GetAppEventLog().GetEventList().empty()) << "no sign-in to report";
}

// The game-data server does not answer after the first sign-in: the game starts on the local
// record, signed in.
TEST_F(CISceneTest, AnUnreachableServerAtTheFirstSignInStartsTheGameOnTheLocalRecord) {
    _game.ExpectError("Load Failed : ");
    Settings::Set("GameDataServerUrl", "http://127.0.0.1:1/gamedata");
    AnalyticsCapture analytics;
    Start(PlatformKind::Android, SystemLanguage::English);
    _game.StepSeconds(2.6f);
    _game.GetGameServices().QueueAuthenticateAnswer(true);
    ASSERT_TRUE(_game.Click(std::string(kUi) + "Button_AppleGameCenter"));
    ASSERT_TRUE(StepUntilGameScene());
    EXPECT_EQ(Data().GetLogInState(), LogInState::SocialLogIn);
    EXPECT_TRUE(_game.GetLog().ContainsError("Load Failed : "));
    EXPECT_EQ(Data()._playerStat._coin, 1000) << "the first-run record";
    ASSERT_FALSE(_game.GetAppEventLog().GetEventList().empty());
    const FakeAppEventLog::Event& event = _game.GetAppEventLog().GetEventList().back();
    EXPECT_EQ(event.name, "authenticate");
    EXPECT_EQ(FakeAppEventLog::FormatParameters(event.parameterList), "login_type=social");
    EXPECT_EQ(analytics.GetEventList(), (std::vector<std::string>{"authenticate {\"login_type\":\"social\"}"}));
}

// The guest choice asks first; "No" keeps the choice open, "Yes" goes on as a guest. Once the
// choice is made the button does nothing more than its sound.
TEST_F(CISceneTest, TheGuestButtonAsksThenGoesOnAsAGuest) {
    Start(PlatformKind::IOS, SystemLanguage::English);
    _game.StepSeconds(1.1f);
    const std::string guest = std::string(kUi) + "Button_GuestLogin";
    ASSERT_TRUE(_game.Click(guest));
    EXPECT_EQ(Popup().GetScriptKey(), "Login_Text");
    Popup().OnCancelButton();
    _game.StepSeconds(0.5f);
    EXPECT_EQ(Data().GetLogInState(), LogInState::FirstTime);
    EXPECT_TRUE(AreButtonsShown());

    ASSERT_TRUE(_game.Click(guest));
    Popup().OnOkButton();
    EXPECT_EQ(Data().GetLogInState(), LogInState::GuestLogIn);
    EXPECT_EQ(FakeAppEventLog::FormatParameters(_game.GetAppEventLog().GetEventList().back().parameterList),
              "login_type=guest");
    CISceneUIController::_sharedInstance->OnGuestLogInButton();  // too late: only the sound
    EXPECT_FALSE(Popup().IsPanelOn() && Popup().GetScriptKey() == "Login_Text" && !Popup().IsPanelClosing());
    _game.StepSeconds(0.9f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "CIScene") << "the load waits 1 s";
    ASSERT_TRUE(StepUntilGameScene());
    EXPECT_EQ(_game.GetAppEventLog().GetEventList().size(), 1u);
}

// The back key on the sign-in choice asks whether to quit, as in the game.
TEST_F(CISceneTest, TheBackKeyOnTheSignInChoiceAsksToQuit) {
    Start(PlatformKind::IOS, SystemLanguage::English);
    _game.StepSeconds(1.1f);
    ASSERT_TRUE(AreButtonsShown());
    _game.PressBack();
    EXPECT_EQ(Popup().GetScriptKey(), "Pop_GameOver_Text");
    _game.PressBack();  // the popup's own handler: No
    _game.StepSeconds(0.5f);
    EXPECT_FALSE(Popup().IsPanelOn() && !Popup().IsPanelClosing());
    EXPECT_FALSE(Engine::GetSharedInstance().IsQuitRequested());
    _game.PressBack();
    Popup().OnOkButton();
    EXPECT_TRUE(Engine::GetSharedInstance().IsQuitRequested());
}

// A returning player sees no buttons: a guest goes straight on, a signed-in player after the
// silent sign-in's answer, whatever it is.
TEST_F(CISceneTest, ReturningPlayersGoStraightOn) {
    struct Case {
        const char* name;
        LogInState state;
        bool isAuthenticateAsked;
    };
    const Case cases[] = {{"guest", LogInState::GuestLogIn, false}, {"signed in", LogInState::SocialLogIn, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Preferences::GetSharedInstance().DeleteAll());
        Data().SetLogInState(c.state);
        Start(PlatformKind::Android, SystemLanguage::Korean);
        _game.StepSeconds(1.6f);
        EXPECT_FALSE(IsTermsShown());
        EXPECT_EQ(_game.GetGameServices().GetWaitingAuthenticateCount(), c.isAuthenticateAsked ? 1u : 0u);
        if (c.isAuthenticateAsked) {
            _game.StepSeconds(3);
            EXPECT_EQ(SceneManager::GetActiveSceneName(), "CIScene") << "waits for the answer";
            _game.GetGameServices().AnswerAuthenticate(false);
        }
        ASSERT_TRUE(StepUntilGameScene());
        EXPECT_FALSE(AreButtonsShown());
        EXPECT_EQ(Data().GetLogInState(), c.state);
        EXPECT_TRUE(_game.GetAppEventLog().GetEventList().empty());
    }
}

// The first sign-in brings the server copy of the player's record in place of the device's.
TEST_F(CISceneTest, TheFirstSignInRestoresTheServerCopy) {
    GameDataServer::Options options;
    options.port = 0;
    options.dbPath = _game.GetTempDir().File("server.sqlite");
    options.appKey = "TSTKEY";
    options.isQuiet = true;
    GameDataServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.GetPort()) + "/gamedata";
    Settings::Set("GameDataServerUrl", url);
    Settings::Set("GameDataAppKey", "TSTKEY");
    _game.GetGameServices().SetUser("player-42", "Player");

    Start(PlatformKind::Android, SystemLanguage::English);
    Data().CreateFirstRunPlayerStatistics();
    Data()._playerStat._coin = 777;
    Data()._playerStat._foundTier = 6;
    bool isStored = false;
    Data().PostGameData(
        url, "TSTKEY", "player-42", RecordSerializer::ToText(Data()._playerStat), [&] { isStored = true; }, nullptr);
    for (int i = 0; i < 200 && !isStored; ++i) StepUntilGameScene(1);
    ASSERT_TRUE(isStored);
    Data().CreateFirstRunPlayerStatistics();

    _game.StepSeconds(2.6f);
    _game.GetGameServices().QueueAuthenticateAnswer(true);
    ASSERT_TRUE(_game.Click(std::string(kUi) + "Button_AppleGameCenter"));
    ASSERT_TRUE(StepUntilGameScene());
    EXPECT_EQ(Data()._playerStat._coin, 777);
    EXPECT_EQ(Data()._playerStat._foundTier, 6);
    EXPECT_TRUE(_game.GetLog().Contains("Data Load Success"));
}

}  // namespace
