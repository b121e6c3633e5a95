#include "settings/SettingUIController.h"

#include <memory>

#include "data/CloudSave.h"
#include "data/GameDataManager.h"
#include "data/RecordCounter.h"
#include "data/RecordProgress.h"
#include "data/RecordSerializer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/DeveloperMode.h"
#include "engine/util/Log.h"
#include "gameui/HudListener.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "platform/PlatformServices.h"
#include "services/GameText.h"
#include "services/LocalizationManager.h"
#include "services/Statlark.h"
#include "services/TesselAudioManager.h"
#include "settings/LanguageSelectUIController.h"
#include "settings/SettingScriptCommands.h"

QUILLBY_REGISTER_COMPONENT(SettingUIController)

namespace {
constexpr const char* kGameScene = "GameScene";

TesselAudioManager* Audio() {
    TesselAudioManager* audio = TesselAudioManager::_sharedInstance;
    if (!audio) Log::Error("SETTING: no sound player; the switch is not changed");
    return audio;
}

PopupUIController* Popup() {
    PopupUIController* popup = PopupUIController::_sharedInstance;
    if (!popup) Log::Error("SETTING: no popup in the scene");
    return popup;
}

void SetLabel(Text* label, const char* id) {
    if (label) LocalizationManager::GetSharedInstance().SetLabelLocalization(id, label);
}

// What a sign-in and the fetch after it answered; shared with the callbacks, which may arrive
// after the panel is gone.
struct LogInAnswer {
    bool _isAnswered = false;
    bool _isAuthenticated = false;
};
struct FetchAnswer {
    bool _isDone = false;
    bool _isSuccess = false;
    std::string _bytes;
};
}  // namespace

void SettingUIController::Awake() {
    ClaimSharedInstance();
    RegisterSettingScriptCommands();
    GameObject* self = GetGameObject();
    _bgmButton = self->RequireComponent<Button>("BGM_Button");
    _bgmButtonText = self->RequireComponent<Text>("BGM_Button/Text");
    _sfxButton = self->RequireComponent<Button>("SFX_Button");
    _sfxButtonText = self->RequireComponent<Text>("SFX_Button/Text");
    _bgmOffMark = self->RequireObject("BGM_Button/Icon/Off");
    _sfxOffMark = self->RequireObject("SFX_Button/Icon/Off");
    _languageButton = self->RequireComponent<Button>("LANGUAGE_Button");
    _logInButton = self->RequireComponent<Button>("Login_Button");
    _supportButton = self->RequireComponent<Button>("EMAIL_Button");
    _versionText = self->RequireComponent<Text>("Ver");
    _allUnlockButton = self->RequireComponent<Button>("AllUnlockButton");

    Button::Bind(_bgmButton, "BGM_Button", [this] { OnBgmButton(); });
    Button::Bind(_sfxButton, "SFX_Button", [this] { OnSfxButton(); });
    Button::Bind(_languageButton, "LANGUAGE_Button", [this] { OnLanguageButton(); });
    Button::Bind(_logInButton, "Login_Button", [this] { OnLogInButton(); });
    Button::Bind(_supportButton, "EMAIL_Button", [this] { OnSupportButton(); });
    if (Button::Bind(_allUnlockButton, "AllUnlockButton", [this] { OnAllUnlockButton(); }))
        _allUnlockButton->GetGameObject()->SetActive(DeveloperMode::IsOn());
    if (const TesselAudioManager* audio = TesselAudioManager::_sharedInstance) {
        SetBgmLabel(audio->IsBgmMute());
        SetSfxLabel(audio->IsSfxMute());
    } else {
        SetBgmLabel(false);
        SetSfxLabel(false);
    }
}

void SettingUIController::Start() {
    if (_versionText) _versionText->SetText(BuildVersionText(PlatformServices::GetDeviceInfo().GetAppVersion()));
}

void SettingUIController::OnDestroy() { ReleaseSharedInstance(); }

std::string SettingUIController::BuildVersionText(const std::string& version) {
    return std::string(GameText::_versionText) + version;
}

std::string SettingUIController::BuildSupportMailUrl(const std::string& address, const std::string& subject) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : subject) {
        const bool isUnreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                  c == '-' || c == '_' || c == '.' || c == '~';
        if (isUnreserved) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[c >> 4]);
            encoded.push_back(kHex[c & 0x0f]);
        }
    }
    return "mailto:" + address + "?subject=" + encoded + "&body=";
}

void SettingUIController::SetOnSettingUI() {
    const bool isSignedIn = PlatformServices::GetGameServices().IsAuthenticated();
    if (_logInButton) _logInButton->GetGameObject()->SetActive(!isSignedIn);
    if (_supportButton)
        if (auto* rect = _supportButton->GetGameObject()->GetComponent<RectTransform>())
            rect->SetAnchoredPosition(isSignedIn ? kSupportButtonSignedInPosition : kSupportButtonGuestPosition);
}

void SettingUIController::SetBgmLabel(bool isMute) {
    SetLabel(_bgmButtonText, GetBgmLabelId(isMute));
    if (GameObject* mark = _bgmOffMark) mark->SetActive(isMute);
}

void SettingUIController::SetSfxLabel(bool isMute) {
    SetLabel(_sfxButtonText, GetSfxLabelId(isMute));
    if (GameObject* mark = _sfxOffMark) mark->SetActive(isMute);
}

void SettingUIController::OnBgmButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    TesselAudioManager* audio = Audio();
    if (!audio) return;
    audio->SetBgmMute(!audio->IsBgmMute());
    SetBgmLabel(audio->IsBgmMute());
}

void SettingUIController::OnSfxButton() {
    TesselAudioManager* audio = Audio();
    if (!audio) return;
    audio->SetSfxMute(!audio->IsSfxMute());
    SetSfxLabel(audio->IsSfxMute());
    // After the switch: the tap is heard only when effects have just been turned on.
    TesselAudioManager::Cue(SfxType::UI_Button);
}

void SettingUIController::OnLanguageButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    if (LanguageSelectUIController* list = LanguageSelectUIController::_sharedInstance) list->SetOnUI();
    else Log::Error("SETTING: no language list in the scene");
}

void SettingUIController::OnSupportButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    const std::string url =
        BuildSupportMailUrl(Settings::GetString(kSupportMailSetting), Settings::GetString(kSupportMailSubjectSetting));
    if (!PlatformServices::GetDeviceInfo().OpenUrl(url)) Log::Error("SETTING: the support mail link did not open");
}

void SettingUIController::OnAllUnlockButton() {
    // Saved with the next save of the record; no counter is redrawn here.
    PlayerStatistics& record = GameDataManager::GetSharedInstance()._playerStat;
    record._coin = RecordCounter::Add(record._coin, kUnlockCoin);
    Log::Info("SETTING: +" + std::to_string(kUnlockCoin) + " coins (developer unlock)");
}

void SettingUIController::OnLogInButton() {
    if (SequenceScheduler::IsRunning(_logInHandle)) return;  // a second tap while the first waits
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetOnOffLoading(true);
    _logInHandle = StartSequence(LogInSequence());
}

bool SettingUIController::IsLogInPending() const { return SequenceScheduler::IsRunning(_logInHandle); }

Sequence SettingUIController::LogInSequence() {
    auto logIn = std::make_shared<LogInAnswer>();
    PlatformServices::GetGameServices().Authenticate([logIn](bool isAuthenticated) {
        logIn->_isAnswered = true;
        logIn->_isAuthenticated = isAuthenticated;
    });
    // The predicates capture plain pointers: g++ 12 destroys a temporary of a co_await expression
    // twice, which would drop a captured shared pointer's count below its owners.
    co_await WaitUntil([answer = logIn.get()] { return answer->_isAnswered; });
    if (!logIn->_isAuthenticated) {
        // The stored sign-in choice stays as it was.
        Log::Info("SETTING: sign-in refused");
        SetOnOffLoading(false);
        if (PopupUIController* popup = Popup())
            popup->SetOnPopupUI("Pop_Error_Title", "Pop_Error_Text", "Button_Ok", {});
        co_return;
    }

    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.SetLogInState(LogInState::SocialLogIn);
    auto fetch = std::make_shared<FetchAnswer>();
    data.LoadGameDataFromServer(
        CloudSave::GetServerUrl(), CloudSave::GetAppKey(),
        [fetch](const std::string& bytes) {
            fetch->_isDone = fetch->_isSuccess = true;
            fetch->_bytes = bytes;
        },
        [fetch] { fetch->_isDone = true; });
    PlatformServices::GetAppEventLog().LogAppEvent("authenticate", {{"login_type", std::string("social_after")}});
    Statlark::GetSharedInstance().Set("authenticate", {{"login_type", "social_after"}});
    co_await WaitUntil([answer = fetch.get()] { return answer->_isDone; });

    if (!fetch->_isSuccess) {
        // Signed in, with the local record.
        FinishSignedIn();
        co_return;
    }
    PlayerStatistics server;
    std::string error;
    if (!RecordSerializer::ByteArrayToObject(fetch->_bytes, server, error)) {
        Log::Error("SETTING: the server copy cannot be read (" + error + "); the local park stays");
        FinishSignedIn();
        co_return;
    }
    AskWhichPark(fetch->_bytes, RecordProgress::HasMoreProgress(data._playerStat, server));
}

void SettingUIController::AskWhichPark(const std::string& serverBytes, bool isServerBehind) {
    // The overlay draws above the popup, so it closes while the player chooses.
    SetOnOffLoading(false);
    PopupUIController* popup = Popup();
    if (!popup) {
        FinishSignedIn();
        return;
    }
    auto takeServer = [serverBytes] {
        Log::Info("SETTING: the server copy replaces the local record");
        GameDataManager::GetSharedInstance().OverwriteData(serverBytes);
        SetOnOffLoading(true);
        // A frame later: the popup finishes its button press in the scene it belongs to.
        if (SettingUIController* setting = _sharedInstance) setting->StartSequence(setting->DelayLoadGameScene());
        else SceneManager::LoadScene(kGameScene);
    };
    if (!isServerBehind) {
        popup->SetOnPopupUI("Pop_Data_WarringTitle", "Pop_Data_Warring", "Button_Ok", "Button_Cancel", takeServer, [] {
            if (SettingUIController* setting = _sharedInstance) setting->FinishSignedIn();
        });
        return;
    }
    // Cancel and the back key keep the larger park, which then becomes the server copy.
    popup->SetOnPopupUI("Pop_Data_LessTitle", "Pop_Data_Less", "Button_ServerPark", "Button_DevicePark", takeServer,
                        [] {
                            Log::Info("SETTING: the local record is kept and stored on the server");
                            GameDataManager::GetSharedInstance().SaveData(true);
                            if (SettingUIController* setting = _sharedInstance) setting->FinishSignedIn();
                        });
}

Sequence SettingUIController::DelayLoadGameScene() {
    co_await NextFrame();
    SceneManager::LoadScene(kGameScene);
}

void SettingUIController::FinishSignedIn() {
    SetOnOffLoading(false);
    HudListener::GetSharedInstance().SetOnGooglePlayButton();
    SetOnSettingUI();
}

void SettingUIController::SetOnOffLoading(bool isOn) { LoadingUIController::SetOnOff(isOn); }
