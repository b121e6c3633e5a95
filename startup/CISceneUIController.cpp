#include "startup/CISceneUIController.h"

#include <nlohmann/json.hpp>

#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "gameui/SpriteChangeController.h"
#include "platform/PlatformServices.h"
#include "services/LocalizationManager.h"
#include "services/Statlark.h"
#include "services/TesselAudioManager.h"
#include "services/TextLocalizationController.h"

QUILLBY_REGISTER_COMPONENT(CISceneUIController)

namespace {
constexpr const char* kKorPrivacy = "Terms_KOREAN/Popup/PrivacyPolicy";
constexpr const char* kKorTerms = "Terms_KOREAN/Popup/Terms of Service";

PlatformKind Platform() { return PlatformServices::GetDeviceInfo().GetPlatform(); }
bool IsKoreanDevice() { return PlatformServices::GetDeviceInfo().GetSystemLanguage() == SystemLanguage::Korean; }
GameDataManager& Data() { return GameDataManager::GetSharedInstance(); }
}  // namespace

bool CISceneUIController::PrepareGame() {
    // The catalogue is read once per run; the app's setup may have read it already.
    if (RideManager::GetSharedInstance().GetRideCount() == 0 && !RideManager::Init()) return false;
    LocalizationManager::GetSharedInstance().LoadStartLanguage(
        static_cast<int>(PlatformServices::GetDeviceInfo().GetSystemLanguage()));
    return true;
}

void CISceneUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _socialLogInButton = self->RequireComponent<Button>("Button_AppleGameCenter");
    _guestLogInButton = self->RequireComponent<Button>("Button_GuestLogin");
    Button::Bind(_socialLogInButton, "Button_AppleGameCenter", [this] { OnSocialLogInButton(); });
    Button::Bind(_guestLogInButton, "Button_GuestLogin", [this] { OnGuestLogInButton(); });

    PlatformServices::GetGameServices().Configure(true);

    _korTermObj = self->RequireObject("Terms_KOREAN");
    _korTermOkButton0 = self->RequireComponent<Button>(std::string(kKorPrivacy) + "/Button_Agree");
    _korTermOkButton1 = self->RequireComponent<Button>(std::string(kKorTerms) + "/Button_Agree");
    _korTermCheckImage0 = self->RequireObject(std::string(kKorPrivacy) + "/Button_Agree/Image_Check");
    _korTermCheckImage1 = self->RequireObject(std::string(kKorTerms) + "/Button_Agree/Image_Check");
    _korTermLinkButton0 = self->RequireComponent<Button>(std::string(kKorPrivacy) + "/Text_Terms");
    _korTermLinkButton1 = self->RequireComponent<Button>(std::string(kKorTerms) + "/Text_Terms");
    _globalTermObj = self->RequireObject("Terms_ENGLISH");
    _globalTermOkButton = self->RequireComponent<Button>("Terms_ENGLISH/Popup/Button_Agree");
    _globalTermLinkButton = self->RequireComponent<Button>("Terms_ENGLISH/Popup/PrivacyPolicy/Text_Terms");
    Button::Bind(_korTermOkButton0, "Terms_KOREAN privacy agree", [this] { OnKorTermOkButton(0); });
    Button::Bind(_korTermOkButton1, "Terms_KOREAN terms agree", [this] { OnKorTermOkButton(1); });
    Button::Bind(_korTermLinkButton0, "Terms_KOREAN privacy link", [this] { OpenUrlSetting(kKorPrivacyUrlSetting); });
    Button::Bind(_korTermLinkButton1, "Terms_KOREAN terms link", [this] { OpenUrlSetting(kKorTermsUrlSetting); });
    Button::Bind(_globalTermOkButton, "Terms_ENGLISH/Popup/Button_Agree", [this] { OnGlobalTermOkButton(); });
    Button::Bind(_globalTermLinkButton, "Terms_ENGLISH/Popup/PrivacyPolicy/Text_Terms",
                 [this] { OpenUrlSetting(kGlobalPolicyUrlSetting); });

    _copyrightText = self->RequireObject("Text_Copyright");
    _brindleCopyrightText = self->RequireObject("Text_Copyright_with_Brindle");
    _veltoLogoObj = self->RequireObject("VELTO_CI");

    PrepareGame();
    // The partner logo follows the device's setting, not the language chosen in the game.
    if (_veltoLogoObj) _veltoLogoObj->SetActive(IsKoreanDevice());
    SetOnOffLogInButtons(false);
}

void CISceneUIController::Start() {
    GameObject* self = GetGameObject();
    _brindleLogo = self->RequireObject("BRINDLE_CI");
    const bool isAndroid = Platform() == PlatformKind::Android;
    if (_copyrightText) _copyrightText->SetActive(!isAndroid);
    if (_brindleCopyrightText) _brindleCopyrightText->SetActive(isAndroid);
    if (_brindleLogo) _brindleLogo->SetActive(isAndroid);
    if (_socialLogInButton) {
        if (auto* picture = _socialLogInButton->GetGameObject()->GetComponent<SpriteChangeController>())
            picture->SetSprite(isAndroid ? 1 : 0, false);
        if (auto* label = self->RequireComponent<TextLocalizationController>("Button_AppleGameCenter/Text"))
            label->SetLocalizationString(isAndroid ? "Login_Google" : "Login_App");
    }
    if (isAndroid) StartSequence(RemoveLogoSequence());
    StartSequence(SceneStartSequence(isAndroid ? kAndroidLogoSeconds : 0));
    if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance) {
        audio->SetBgmMute(audio->IsBgmMute());
        audio->SetSfxMute(audio->IsSfxMute());
    }
}

void CISceneUIController::OnDestroy() {
    SetOnOffLogInButtons(false);
    ReleaseSharedInstance();
}

Sequence CISceneUIController::RemoveLogoSequence() {
    co_await Wait(kAndroidLogoSeconds);
    if (_brindleLogo) {
        GameObject::Destroy(_brindleLogo);
        _brindleLogo = nullptr;
    }
}

Sequence CISceneUIController::SceneStartSequence(float delay) {
    if (delay > 0) co_await Wait(delay);
    switch (Data().GetLogInState()) {
        case LogInState::FirstTime:
            if (Platform() == PlatformKind::Android && !Data().GetIsViewTerm() && IsKoreanDevice() && _korTermObj) {
                _korTermObj->SetLocalPosition({0, 0, 0});
                _korTermObj->SetActive(true);
                if (auto* animation = _korTermObj->GetComponent<AnimationPlayer>()) animation->Play("Popup_Appear");
            }
            StartSequence(ButtonSequence());
            break;
        case LogInState::SocialLogIn:
            // A failed silent sign-in starts the game all the same.
            PlatformServices::GetGameServices().Authenticate([this](bool isSignedIn) {
                if (!isSignedIn) Log::Info("LOGIN: the silent sign-in failed; the game starts without it");
                StartLoad();
            });
            break;
        default: StartLoad(); break;
    }
}

Sequence CISceneUIController::ButtonSequence() {
    co_await Wait(kButtonDelaySeconds);
    SetOnOffLogInButtons(true);
}

namespace {
constexpr const char* kQuitBackButtonEvent = "QuitBackButtonEvent";
}

void CISceneUIController::SetOnOffLogInButtons(bool isOn) {
    if (_socialLogInButton) _socialLogInButton->GetGameObject()->SetActive(isOn);
    if (_guestLogInButton) _guestLogInButton->GetGameObject()->SetActive(isOn);
    if (isOn) {
        AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
        backButton.ClearBackButtonEvent();
        backButton.SetBackButtonEvent({this, kQuitBackButtonEvent, [this] { QuitBackButtonEvent(); }});
    } else if (AndroidBackButtonManager::_sharedInstance) {
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent({this, kQuitBackButtonEvent, {}});
    }
}

void CISceneUIController::QuitBackButtonEvent() {
    if (_isLoading) return;
    if (PopupUIController* popup = PopupUIController::_sharedInstance)
        popup->SetOnPopupUI("Pop_GameOver_Title", "Pop_GameOver_Text", "Button_Yes", "Button_No",
                            [] { Engine::GetSharedInstance().RequestQuit(); }, {});
    else Log::Error("LOGIN: no popup for the quit confirmation");
}

bool CISceneUIController::IsKorTermShown() const { return _korTermObj && _korTermObj->IsActiveSelf(); }

void CISceneUIController::OnKorTermOkButton(int index) {
    GameObject* check = index == 0 ? _korTermCheckImage0 : _korTermCheckImage1;
    if (!check) return;
    TesselAudioManager::Cue(SfxType::UI_Button);
    check->SetActive(!check->IsActiveSelf());
    if (_korTermCheckImage0 && _korTermCheckImage0->IsActiveSelf() && _korTermCheckImage1 &&
        _korTermCheckImage1->IsActiveSelf()) {
        if (_korTermObj) _korTermObj->SetActive(false);
        Data().SetIsViewTerm();
    }
}

void CISceneUIController::OnGlobalTermOkButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    Data().SetIsViewTerm();
    if (_globalTermObj) _globalTermObj->SetActive(false);
}

void CISceneUIController::OpenUrlSetting(const char* setting) {
    TesselAudioManager::Cue(SfxType::UI_Button);
    const std::string url = Settings::GetString(setting);
    if (url.empty() || !PlatformServices::GetDeviceInfo().OpenUrl(url))
        Log::Error(std::string("LOGIN: the document of \"") + setting + "\" could not be opened");
}

void CISceneUIController::ShowError() {
    if (PopupUIController* popup = PopupUIController::_sharedInstance)
        popup->SetOnPopupUI("Pop_Error_Title", "Pop_Error_Text", "Button_Ok", nullptr);
    else Log::Error("LOGIN: the sign-in failed, and there is no popup to say so");
}

void CISceneUIController::OnSocialLogInButton() {
    if (_isLoading) return;
    TesselAudioManager::Cue(SfxType::UI_Button);
    if (LoadingUIController::_sharedInstance) LoadingUIController::_sharedInstance->SetOnUI();
    PlatformServices::GetGameServices().Authenticate([this](bool isSignedIn) {
        if (!isSignedIn) {
            Log::Info("LOGIN: the platform sign-in was refused");
            if (LoadingUIController::_sharedInstance) LoadingUIController::_sharedInstance->CloseUI();
            ShowError();
            return;
        }
        Data().SetLogInState(LogInState::SocialLogIn);
        _isLoading = true;
        SetOnOffLogInButtons(false);
        // The server copy of this player's record, if any, replaces the one on the device.
        Data().LoadGameDataFromServer(
            Settings::GetString("GameDataServerUrl"), Settings::GetString("GameDataAppKey"),
            [this](const std::string& bytes) {
                Data().OverwriteData(bytes);
                StartLoad();
            },
            [this] { StartLoad(); });
        ReportAuthenticate("social");
    });
}

void CISceneUIController::OnGuestLogInButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    if (Data().GetLogInState() != LogInState::FirstTime || _isLoading) return;
    PopupUIController* popup = PopupUIController::_sharedInstance;
    if (!popup) {
        Log::Error("LOGIN: there is no popup to confirm the guest choice");
        return;
    }
    const char* text = Platform() == PlatformKind::IOS ? "Login_Text" : "Login_Text01";
    popup->SetOnPopupUI(
        "", text, "Button_Yes", "Button_No",
        [this] {
            if (LoadingUIController::_sharedInstance) LoadingUIController::_sharedInstance->SetOnUI();
            Data().SetLogInState(LogInState::GuestLogIn);
            SetOnOffLogInButtons(false);
            StartLoad();
            ReportAuthenticate("guest");
        },
        nullptr);
}

void CISceneUIController::ReportAuthenticate(const char* loginType) {
    PlatformServices::GetAppEventLog().LogAppEvent("authenticate", {{"login_type", std::string(loginType)}});
    Statlark::GetSharedInstance().Set("authenticate", nlohmann::ordered_json{{"login_type", loginType}});
}

void CISceneUIController::StartLoad() {
    _isLoading = true;
    StartSequence(LoadSequence());
}

Sequence CISceneUIController::LoadSequence() {
    Data().LoadData();
    // A record that was reset because its stored copy was damaged is compared with the server
    // copy before anything of it is stored there.
    auto isChecked = std::make_shared<bool>(false);
    Data().CheckServerCopy([isChecked] { *isChecked = true; });
    co_await Wait(kLoadDelaySeconds);
    co_await WaitUntil([checked = isChecked.get()] { return *checked; });
    // The load finishes at the end of a later frame, when this scene goes.
    if (SceneManager::LoadSceneAsync(kGameSceneName)->IsFailed()) Log::Error("LOGIN: the game scene cannot be loaded");
}
