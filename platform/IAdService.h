#pragma once
// The ad mediation service: a rewarded video and an interstitial, each with its events.
// Events are raised on the main thread, from Update; a handler may call back into the service.
#include <functional>
#include <string>
#include <vector>

struct AdError {
    int code = 0;
    std::string description;
    bool isNoFill = false;  // the network had no ad to give: a normal outcome, not a fault
};

// Handlers of the rewarded-video events; any may be empty.
struct RewardedVideoEvents {
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onStarted;
    std::function<void()> onEnded;
    std::function<void(const std::string& placementName)> onRewarded;
    std::function<void(const AdError& error)> onShowFailed;
    std::function<void(bool isAvailable)> onAvailabilityChanged;
};

// Handlers of the interstitial events; any may be empty.
struct InterstitialEvents {
    std::function<void()> onReady;
    std::function<void(const AdError& error)> onLoadFailed;
    std::function<void()> onShowSucceeded;
    std::function<void(const AdError& error)> onShowFailed;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
};

class IAdService {
public:
    virtual ~IAdService() = default;

    // Starts the service with the application key (a setting), the user id and the ad units
    // ("rewardedvideo", "interstitial").
    virtual void Init(const std::string& appKey, const std::string& userId,
                      const std::vector<std::string>& adUnitList) = 0;
    // A diagnostic check of the integration; results go to the log only.
    virtual void ValidateIntegration() = 0;
    virtual void SetRewardedVideoEvents(RewardedVideoEvents events) = 0;
    virtual void SetInterstitialEvents(InterstitialEvents events) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    // Shows a rewarded video; failure is reported by onShowFailed. An empty placement is the default one.
    virtual void ShowRewardedVideo(const std::string& placementName = {}) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placementName = {}) = 0;

    // The app's pause state (true when sent to the background).
    virtual void OnApplicationPause(bool isPaused) = 0;

    // Advances the service and raises pending events; called once per frame on the main thread.
    virtual void Update(float /*deltaTime*/) {}
};
