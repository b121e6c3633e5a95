#include "services/AdNetworkManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/util/Log.h"
#include "platform/IAdService.h"
#include "platform/PlatformServices.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(AdNetworkManager)

namespace {
// "<code> <description>", as every service error is logged.
std::string ErrorText(const AdError& error) { return std::to_string(error.code) + " " + error.description; }

// A failure of the service is an error; the network having no ad to give is a plain line.
void LogFailure(const std::string& what, const AdError& error) {
    if (error.isNoFill) Log::Info(what + " (no ad to show) : " + ErrorText(error));
    else Log::Error(what + " : " + ErrorText(error));
}

// Runs a copy, so a callback that starts the next request (and so replaces the stored one)
// never destroys the function it is running in.
void Call(const AdNetworkManager::VoidCallback& callback) {
    if (!callback) return;
    AdNetworkManager::VoidCallback running = callback;
    running();
}
}  // namespace

void AdNetworkManager::Awake() {
    if (!ClaimSharedInstance()) {
        Log::Info("ADS: AdNetworkManager already exists; \"" + GetGameObject()->GetPath() + "\" removed");
        GameObject::Destroy(GetGameObject());
        return;
    }
    _adNetworkAppId = Settings::GetString(kAppKeySetting);
    IAdService& service = PlatformServices::GetAdService();
    RewardedVideoEvents events;
    events.onOpened = [] { Log::Info("Video Ads Opend"); };
    events.onStarted = [] { Log::Info("Video Ads Started"); };
    events.onEnded = [] { Log::Info("Video Ads Ended"); };
    events.onRewarded = [this](const std::string& placementName) { OnVideoRewarded(placementName); };
    events.onClosed = [this] { OnVideoClosed(); };
    events.onShowFailed = [this](const AdError& error) { OnVideoShowFailed(error); };
    events.onAvailabilityChanged = [](bool isAvailable) {
        Log::Info(std::string("Video Ads Availability Changed : ") + (isAvailable ? "True" : "False"));
    };
    service.SetRewardedVideoEvents(std::move(events));
    // The user id goes to the service with the key and the ad units.
    service.Init(_adNetworkAppId, Settings::GetString(kUserIdSetting), {kRewardedVideoUnit, kInterstitialUnit});
}

void AdNetworkManager::OnEnable() {
    if (!IsServing()) return;
    InterstitialEvents events;
    events.onReady = [] { Log::Info("Interstitial Ads Ready"); };
    events.onLoadFailed = [](const AdError& error) {
        // No retry: the next interstitial is requested when one closes.
        LogFailure("Interstitial Ads Load Failed", error);
    };
    events.onShowSucceeded = [] { Log::Info("Interstitial Ads Show Successed"); };
    events.onShowFailed = [](const AdError& error) { LogFailure("Interstitial Ads Show Failed", error); };
    events.onClicked = [] { Log::Info("Interstitial Ads Clicked"); };
    events.onOpened = [] { Log::Info("Interstitial Ads Opened"); };
    events.onClosed = [this] { OnInterstitialClosed(); };
    PlatformServices::GetAdService().SetInterstitialEvents(std::move(events));
}

void AdNetworkManager::Start() {
    if (!IsServing()) return;
    IAdService& service = PlatformServices::GetAdService();
    service.ValidateIntegration();
    service.LoadInterstitial();
}

void AdNetworkManager::OnDestroy() {
    if (!ReleaseSharedInstance()) return;
    // The service may outlive the manager: no event may reach it any more.
    IAdService& service = PlatformServices::GetAdService();
    service.SetRewardedVideoEvents({});
    service.SetInterstitialEvents({});
}

void AdNetworkManager::OnApplicationPause(bool isPaused) {
    if (IsServing()) PlatformServices::GetAdService().OnApplicationPause(isPaused);
}

void AdNetworkManager::Describe(nlohmann::ordered_json& out) const {
    out["isVideoShowing"] = _isVideoShowing.Get();
    if (auto* audio = TesselAudioManager::_sharedInstance) {
        // What the player hears of the music and the effects now.
        if (AudioSource* bgm = audio->GetBgmAudioSource(BgmType::GameBgm)) out["bgmVolume"] = bgm->GetVolume();
        if (AudioSource* sfx = audio->GetSfxAudioSource(SfxType::UI_Button)) out["sfxVolume"] = sfx->GetVolume();
    }
}

void AdNetworkManager::ShowVideoAds(VoidCallback finishCallback, VoidCallback closeCallback,
                                    VoidCallback failedCallback) {
    IAdService& service = PlatformServices::GetAdService();
    if (!service.IsRewardedVideoAvailable()) {
        Call(failedCallback);
        return;
    }
    _adFinishCallback = std::move(finishCallback);
    _adClosedCallback = std::move(closeCallback);
    _adFailedCallback = std::move(failedCallback);
    // The sound of a video closed a moment ago must not come back during this one.
    CancelSoundOn();
    _isVideoShowing = true;
    SetOnOffSound(false);
    service.ShowRewardedVideo();
}

void AdNetworkManager::SetOnInterstitialAd() {
    IAdService& service = PlatformServices::GetAdService();
    if (!service.IsInterstitialReady()) {
        Log::Info("Interstitial not ready");
        return;
    }
    service.ShowInterstitial();
}

void AdNetworkManager::SetOnOffSound(bool isOn) {
    TesselAudioManager* audio = TesselAudioManager::_sharedInstance;
    if (!audio) return;
    const float volume = isOn ? 1.0f : 0.0f;
    audio->SetBgmVolume(volume);
    audio->SetSfxVolume(volume);
}

Sequence AdNetworkManager::DelaySoundOn() {
    co_await Wait(kSoundOnDelaySeconds);
    _soundOnHandle = SequenceHandle{};
    SetOnOffSound(true);
}

void AdNetworkManager::CancelSoundOn() {
    if (_soundOnHandle.Get().IsValid()) StopSequence(_soundOnHandle);
    _soundOnHandle = SequenceHandle{};
}

void AdNetworkManager::OnVideoRewarded(const std::string& placementName) {
    Log::Info("Video Ads Rewarded : " + placementName);
    // Also after the closed event: the reward belongs to the request that showed this video.
    Call(_adFinishCallback);
}

void AdNetworkManager::OnVideoClosed() {
    Log::Info("Video Ads Closed");
    _isVideoShowing = false;
    Call(_adClosedCallback);
    // A close callback that starts the next video keeps the game silent.
    if (_isVideoShowing) return;
    CancelSoundOn();
    _soundOnHandle = StartSequence(DelaySoundOn());
}

void AdNetworkManager::OnVideoShowFailed(const AdError& error) {
    LogFailure("Video Ads Failed", error);
    _isVideoShowing = false;
    Call(_adFailedCallback);
    if (_isVideoShowing) return;
    CancelSoundOn();
    SetOnOffSound(true);
}

void AdNetworkManager::OnInterstitialClosed() {
    Log::Info("Interstitial Ads Closed");
    PlatformServices::GetAdService().LoadInterstitial();
}
