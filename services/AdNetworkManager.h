#pragma once
// The game's one link to the ad service (PlatformServices::GetAdService: the house ads on
// desktop, a mediation service behind the same interface on a phone). Offers a rewarded video
// with three outcome callbacks and an interstitial shown when one is ready. While a rewarded
// video plays, all music and effects of the sound cue player are silenced; they come back at
// volume 1 right after a failed show and 0.1 s after the video closes.
// Created on first use as the object "AdNetworkManager", kept across scene loads. The
// application key and the user id come from the settings ("AdAppKey", "AdUserId").
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"

struct AdError;

class AdNetworkManager : public Component, public SharedInstance<AdNetworkManager> {
    QUILLBY_COMPONENT(AdNetworkManager)
public:
    using VoidCallback = std::function<void()>;

    static constexpr const char* kAppKeySetting = "AdAppKey";
    static constexpr const char* kUserIdSetting = "AdUserId";
    static constexpr const char* kRewardedVideoUnit = "rewardedvideo";
    static constexpr const char* kInterstitialUnit = "interstitial";
    static constexpr float kSoundOnDelaySeconds = 0.1f;

    // Sets the user id, subscribes to the video events and starts the service.
    void Awake() override;
    // Subscribes to the interstitial events.
    void OnEnable() override;
    // Validates the integration and loads the first interstitial.
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool isPaused) override;
    void Describe(nlohmann::ordered_json& out) const override;

    // With a video available: keeps the three callbacks (replacing the last request's), silences
    // the game and shows it. Without one: only failedCallback, at once. Any callback may be empty;
    // which of finish and close comes first is the service's order.
    void ShowVideoAds(VoidCallback finishCallback, VoidCallback closeCallback, VoidCallback failedCallback);
    // Shows an interstitial if one is ready, else logs "Interstitial not ready".
    void SetOnInterstitialAd();

    const std::string& GetAdNetworkAppId() const { return _adNetworkAppId; }
    // A rewarded video was shown and has neither closed nor failed yet.
    bool IsVideoShowing() const { return _isVideoShowing; }

private:
    bool IsServing() const { return _sharedInstance == this; }
    // Both volumes of the sound cue player to 1 (on) or 0 (off).
    void SetOnOffSound(bool isOn);
    Sequence DelaySoundOn();
    void CancelSoundOn();

    void OnVideoRewarded(const std::string& placementName);
    void OnVideoClosed();
    void OnVideoShowFailed(const AdError& error);
    void OnInterstitialClosed();

    InstanceState<std::string> _adNetworkAppId;
    InstanceState<VoidCallback> _adFinishCallback;
    InstanceState<VoidCallback> _adFailedCallback;
    InstanceState<VoidCallback> _adClosedCallback;
    InstanceState<bool> _isVideoShowing;
    InstanceState<SequenceHandle> _soundOnHandle;
};
