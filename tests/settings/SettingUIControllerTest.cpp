// The settings panel: the two switches and their labels across a restart, the click heard only
// when sound goes on, the version line and the support link, the layout by sign-in state, the
// developer unlock, and the later sign-in: refused, server unreachable, and the choice of park
// against a server copy of more and of less progress (a small game-data server on 127.0.0.1).
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "data/GameDataManager.h"
#include "data/RecordSerializer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/DeveloperMode.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "platform/FakeAppEventLog.h"
#include "platform/FakeDeviceInfo.h"
#include "platform/FakeGameServices.h"
#include "services/iOSReviewRequest.h"
#include "settings/SettingUIController.h"
#include "tests/data/SaveTestSupport.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
constexpr const char* kTab = "PlaySceneCanvas/PlaySceneUI/TabAnchor/SettingTab/";
constexpr const char* kPopup = "PopupUI/Popup/";

std::string TabPath(const std::string& child) { return kTab + child; }

// A game-data server that answers every fetch with one scripted reply and keeps the stored texts.
class FakeGameDataServer {
public:
    FakeGameDataServer() {
        _server.Post("/gamedata", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(_mutex);
            const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_object() && body.value("order", -1) == 0) {
                _storedList.push_back(body.value("data", ""));
                response.set_content("\"ok\"", "text/plain");
                return;
            }
            ++_fetchCount;
            response.set_content("\"" + _fetchReply + "\"", "text/plain");
        });
        _server.set_keep_alive_max_count(1);  // one exchange per connection: no thread waits on an idle one
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~FakeGameDataServer() {
        _server.stop();
        _thread.join();
    }
    std::string GetUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/gamedata"; }
    void SetFetchReply(std::string reply) {
        std::lock_guard lock(_mutex);
        _fetchReply = std::move(reply);
    }
    std::vector<std::string> GetStoredList() {
        std::lock_guard lock(_mutex);
        return _storedList;
    }
    int GetFetchCount() {
        std::lock_guard lock(_mutex);
        return _fetchCount;
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::string _fetchReply = "error";
    std::vector<std::string> _storedList;
    int _fetchCount = 0;
};

class SettingUIControllerTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        _setting = SettingUIController::_sharedInstance;
        ASSERT_NE(_setting, nullptr);
    }
    void TearDown() override {
        PanelFixture::TearDown();
        DeveloperMode::Set(false);
    }

    // The app closed and started again on the same preferences: the sound player and the game
    // scene are built anew from what was stored.
    void Restart() {
        savetest::Restart();
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(boardrules::MakeCatalogue(), "rules catalogue"));
        LocalizationManager::GetSharedInstance().LoadScript(kEnglish);
        GameObject::Instantiate(Resources::LoadPrefab("Prefabs/TesselAudioManager"));
        OpenGameScene();
        _audio = NullAudioBackend::GetInstalled();
        _audio->ClearLog();
        _setting = SettingUIController::_sharedInstance;
        ASSERT_NE(_setting, nullptr);
    }
    // Frames until the condition holds, a running transfer given the real time it needs between
    // frames so a loopback answer never loses against the game's 5 s.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 120) {
        return _game.StepUntilAnswered(condition, maxFrames);
    }
    // A guest who taps the sign-in button and whom the platform signs in.
    void SignInLater(bool isAuthenticated) {
        GameDataManager::GetSharedInstance().SetLogInState(LogInState::GuestLogIn);
        _setting->SetOnSettingUI();
        ASSERT_TRUE(_game.Click(TabPath("Login_Button")));
        EXPECT_TRUE(LoadingUIController::_sharedInstance->IsPanelOn()) << "the overlay covers the sign-in";
        ASSERT_TRUE(_game.GetGameServices().AnswerAuthenticate(isAuthenticated));
    }
    bool IsPopupShowing(const std::string& scriptKey) const {
        PopupUIController* popup = PopupUIController::_sharedInstance;
        return popup && popup->IsPanelOn() && popup->GetScriptKey() == scriptKey;
    }
    static Vec2 AnchoredPosition(const std::string& path) {
        return Object(path)->GetComponent<RectTransform>()->GetAnchoredPosition();
    }
    // The local record and one that differs from it in found tier by `tierStep`, as server bytes.
    std::string ServerCopy(int tierStep, int32_t coin) {
        PlayerStatistics server = Record();
        server._foundTier += tierStep;
        server._coin = coin;
        return RecordSerializer::ToText(server);
    }

    SettingUIController* _setting = nullptr;
};

TEST_F(SettingUIControllerTest, TheSwitchesAndTheirLabelsSurviveARestart) {
    EXPECT_EQ(TextAt(TabPath("BGM_Button/Text")), TableText("Setting_Music_Off"));
    EXPECT_EQ(TextAt(TabPath("SFX_Button/Text")), TableText("Setting_Sfx_Off"));

    ASSERT_TRUE(_game.Click(TabPath("BGM_Button")));
    EXPECT_TRUE(TesselAudioManager::_sharedInstance->IsBgmMute());
    EXPECT_EQ(TextAt(TabPath("BGM_Button/Text")), TableText("Setting_Music_On"))
        << "muted: the label offers to turn it on";
    EXPECT_TRUE(Object(TabPath("BGM_Button/Icon/Off"))->IsActiveSelf());
    EXPECT_FALSE(Object(TabPath("SFX_Button/Icon/Off"))->IsActiveSelf());
    EXPECT_EQ(Plays(SfxType::UI_Button), 1u);

    ASSERT_TRUE(_game.Click(TabPath("SFX_Button")));
    EXPECT_TRUE(TesselAudioManager::_sharedInstance->IsSfxMute());
    EXPECT_EQ(TextAt(TabPath("SFX_Button/Text")), TableText("Setting_Sfx_On"));
    EXPECT_TRUE(TesselAudioManager::_sharedInstance->GetSfxAudioSource(SfxType::UI_Button)->IsMute())
        << "the tap that turns effects off is not heard";

    Restart();
    EXPECT_TRUE(TesselAudioManager::_sharedInstance->IsBgmMute());
    EXPECT_TRUE(TesselAudioManager::_sharedInstance->IsSfxMute());
    EXPECT_EQ(TextAt(TabPath("BGM_Button/Text")), TableText("Setting_Music_On"));
    EXPECT_EQ(TextAt(TabPath("SFX_Button/Text")), TableText("Setting_Sfx_On"));
    EXPECT_TRUE(Object(TabPath("SFX_Button/Icon/Off"))->IsActiveSelf());

    // Turning effects on again: the tap is heard.
    ASSERT_TRUE(_game.Click(TabPath("SFX_Button")));
    EXPECT_FALSE(TesselAudioManager::_sharedInstance->IsSfxMute());
    EXPECT_FALSE(TesselAudioManager::_sharedInstance->GetSfxAudioSource(SfxType::UI_Button)->IsMute());
    EXPECT_EQ(Plays(SfxType::UI_Button), 1u);
    EXPECT_EQ(TextAt(TabPath("SFX_Button/Text")), TableText("Setting_Sfx_Off"));
    ASSERT_TRUE(_game.Click(TabPath("BGM_Button")));
    EXPECT_EQ(TextAt(TabPath("BGM_Button/Text")), TableText("Setting_Music_Off"));
    EXPECT_EQ(Preferences::GetSharedInstance().GetInt("IsBgmMute", -1), 0);
}

TEST_F(SettingUIControllerTest, TheVersionLineAndTheSupportMail) {
    EXPECT_EQ(TextAt(TabPath("Ver")), "Quillby V.1.0.0") << "the prefix directly followed by the app's version";
    EXPECT_EQ(SettingUIController::BuildVersionText("2.10.3"), "Quillby V.2.10.3");

    Settings::Set("SupportMail", "help@example.com");
    Settings::Set("SupportMailSubject", "Quillby & friends: 100%");
    ASSERT_TRUE(_game.Click(TabPath("EMAIL_Button")));
    ASSERT_EQ(_game.GetDeviceInfo().GetOpenedUrlList().size(), 1u);
    EXPECT_EQ(_game.GetDeviceInfo().GetOpenedUrlList()[0],
              "mailto:help@example.com?subject=Quillby%20%26%20friends%3A%20100%25&body=");
    EXPECT_EQ(Plays(SfxType::UI_Button), 1u);

    // A link the system refuses is logged.
    _game.GetDeviceInfo().SetOpenUrlAnswer(false);
    _game.ExpectError("the support mail link did not open");
    ASSERT_TRUE(_game.Click(TabPath("EMAIL_Button")));
}

TEST_F(SettingUIControllerTest, TheReviewPromptIsAskedForOnIosOnly) {
    iOSReviewRequest::Request();
    EXPECT_EQ(_game.GetDeviceInfo().GetStoreReviewCount(), 0);
    EXPECT_TRUE(_game.GetLog().Contains("no store review prompt on this platform"));
    _game.GetDeviceInfo().SetPlatform(PlatformKind::IOS);
    iOSReviewRequest::Request();
    EXPECT_EQ(_game.GetDeviceInfo().GetStoreReviewCount(), 1);
}

TEST_F(SettingUIControllerTest, TheSignInButtonShowsOnlyWithoutASignedInUser) {
    _setting->SetOnSettingUI();
    EXPECT_TRUE(Object(TabPath("Login_Button"))->IsActiveSelf());
    EXPECT_EQ(AnchoredPosition(TabPath("EMAIL_Button")), SettingUIController::kSupportButtonGuestPosition);

    _game.GetGameServices().SetSignedIn(true);
    _setting->SetOnSettingUI();
    EXPECT_FALSE(Object(TabPath("Login_Button"))->IsActiveSelf());
    EXPECT_EQ(AnchoredPosition(TabPath("EMAIL_Button")), (Vec2{0, -50}));
}

TEST_F(SettingUIControllerTest, TheUnlockButtonIsADeveloperBuildsOnlyAndOnlyAddsCoins) {
    EXPECT_FALSE(Object(TabPath("AllUnlockButton"))->IsActiveSelf()) << "a player's build";

    DeveloperMode::Set(true);
    OpenGameScene();
    EXPECT_TRUE(Object(TabPath("AllUnlockButton"))->IsActiveSelf());
    Record()._coin = 250;
    const std::string stored = Preferences::GetSharedInstance().GetString("GameData");
    ASSERT_TRUE(_game.Click(TabPath("AllUnlockButton")));
    EXPECT_EQ(Record()._coin, 1000250);
    EXPECT_EQ(Preferences::GetSharedInstance().GetString("GameData"), stored) << "nothing saved by the button";
}

TEST_F(SettingUIControllerTest, ARefusedSignInShowsTheErrorAndKeepsTheGuest) {
    SignInLater(false);
    _game.Step(2);
    EXPECT_TRUE(IsPopupShowing("Pop_Error_Text"));
    EXPECT_FALSE(LoadingUIController::_sharedInstance->IsPanelOn());
    EXPECT_EQ(GameDataManager::GetSharedInstance().GetLogInState(), LogInState::GuestLogIn);
    EXPECT_FALSE(_setting->IsLogInPending());
    EXPECT_TRUE(_game.GetAppEventLog().GetCallList().empty() ||
                _game.GetAppEventLog().GetCallList().back().find("social_after") == std::string::npos);
    EXPECT_TRUE(Object(TabPath("Login_Button"))->IsActiveSelf()) << "the guest may try again";
}

TEST_F(SettingUIControllerTest, AnUnreachableServerLeavesThePlayerSignedInWithTheLocalPark) {
    Settings::Set("GameDataServerUrl", "http://127.0.0.1:1/gamedata");
    Record()._coin = 777;
    _game.ExpectError("Load Failed");
    SignInLater(true);
    _game.GetGameServices().SetSignedIn(true);
    ASSERT_TRUE(StepUntil([&] { return !_setting->IsLogInPending(); }, 400));
    EXPECT_EQ(GameDataManager::GetSharedInstance().GetLogInState(), LogInState::SocialLogIn);
    EXPECT_EQ(Record()._coin, 777);
    EXPECT_FALSE(PopupUIController::_sharedInstance->IsPanelOn());
    EXPECT_FALSE(LoadingUIController::_sharedInstance->IsPanelOn());
    EXPECT_FALSE(Object(TabPath("Login_Button"))->IsActiveSelf());
    EXPECT_EQ(_game.GetAppEventLog().GetCallList().back(), "LogAppEvent authenticate login_type=social_after");
}

// The later sign-in finds a server copy: which park stays, by its progress and the player's choice.
TEST_F(SettingUIControllerTest, ALaterSignInAsksWhichParkToKeep) {
    struct Case {
        const char* name;
        int serverTierStep;  // the server copy's found tier against the local one
        bool isOk;           // OK (take the server's) or Cancel
        const char* question;
        bool isServerTaken;
    };
    const Case cases[] = {
        {"server ahead, OK", +1, true, "Pop_Data_Warring", true},
        {"server ahead, Cancel", +1, false, "Pop_Data_Warring", false},
        {"server even, OK", 0, true, "Pop_Data_Warring", true},
        {"server behind, keep this device", -1, false, "Pop_Data_Less", false},
        {"server behind, take the server's", -1, true, "Pop_Data_Less", true},
    };
    FakeGameDataServer server;
    Settings::Set("GameDataServerUrl", server.GetUrl());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGameScene();
        _setting = SettingUIController::_sharedInstance;
        _game.GetGameServices().SetSignedIn(false);
        Record()._foundTier = 5;
        Record()._coin = 100;
        const std::string localText = RecordSerializer::ToText(Record());
        server.SetFetchReply(ServerCopy(c.serverTierStep, 9000));
        const size_t storedBefore = server.GetStoredList().size();

        SignInLater(true);
        _game.GetGameServices().SetSignedIn(true);
        ASSERT_TRUE(StepUntil([&] { return IsPopupShowing(c.question); }, 400));
        EXPECT_EQ(GameDataManager::GetSharedInstance().GetLogInState(), LogInState::SocialLogIn);
        EXPECT_FALSE(LoadingUIController::_sharedInstance->IsPanelOn()) << "the choice is not covered";
        EXPECT_EQ(Record()._coin, 100) << "nothing replaced before the choice";

        const SettingUIController* before = _setting;
        ASSERT_TRUE(_game.Click(std::string(kPopup) + (c.isOk ? "OkButton" : "CancelButton")));
        _game.Step();
        // A kept server copy reloads the scene: the settings screen is then a new one.
        ASSERT_TRUE(StepUntil(
            [&] {
                const SettingUIController* setting = SettingUIController::_sharedInstance;
                return (!setting || !setting->IsLogInPending()) && HttpClient::GetActiveCount() == 0;
            },
            400));
        if (c.isServerTaken) {
            EXPECT_EQ(Record()._coin, 9000);
            EXPECT_EQ(Record()._foundTier, 5 + c.serverTierStep);
            EXPECT_NE(SettingUIController::_sharedInstance, before) << "the game scene was loaded afresh";
        } else {
            EXPECT_EQ(RecordSerializer::ToText(Record()), localText) << "every local value kept";
            EXPECT_EQ(SettingUIController::_sharedInstance, before);
            EXPECT_FALSE(LoadingUIController::_sharedInstance->IsPanelOn());
            EXPECT_FALSE(Object(TabPath("Login_Button"))->IsActiveSelf());
        }
        // Keeping the larger local park stores it over the smaller server copy; keeping it against a
        // copy of more progress stores nothing.
        const std::vector<std::string> stored = server.GetStoredList();
        if (c.serverTierStep < 0 && !c.isOk) {
            ASSERT_EQ(stored.size(), storedBefore + 1);
            EXPECT_EQ(stored.back(), localText);
        } else if (!c.isServerTaken) {
            EXPECT_EQ(stored.size(), storedBefore);
        }
    }
}

}  // namespace
