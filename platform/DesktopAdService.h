#pragma once
// Ads for desktop builds: a house video for rewarded ads and a house interstitial, shown by the
// game as a full-screen overlay drawn from the model below (state, countdown, close button).
// The game calls Update(dt) every frame; the countdown advances there and every event is raised
// there, on the main thread, in the order the service produced them.
//
// Rewarded video: Show raises opened and started; when the countdown runs out, ended and
// rewarded; Close (allowed once CanClose) raises closed. Closing before the end pays nothing.
// Interstitial: Load raises ready; Show raises opened and show succeeded; the player may close
// it after its countdown; Close raises closed. A shown interstitial must be loaded again.
#include <functional>
#include <string>
#include <vector>

#include "platform/IAdService.h"

class DesktopAdService : public IAdService {
public:
    enum class State { Idle, ShowingRewardedVideo, ShowingInterstitial };

    struct Settings {
        float videoSeconds = 15.0f;           // length of the house video
        float videoCloseDelaySeconds = 0.0f;  // the close button appears after this time
        float interstitialSeconds = 3.0f;     // the interstitial can be closed after this time
        bool isRewardedVideoEnabled = true;
        bool isInterstitialEnabled = true;
    };

    // Error codes raised by the house ads.
    static constexpr int kErrorNotInitialized = 1;
    static constexpr int kErrorNoFill = 2;
    static constexpr int kErrorAlreadyShowing = 3;

    DesktopAdService();
    explicit DesktopAdService(Settings settings);

    void Init(const std::string& appKey, const std::string& userId,
              const std::vector<std::string>& adUnitList) override;
    void ValidateIntegration() override;
    void SetRewardedVideoEvents(RewardedVideoEvents events) override { _videoEvents = std::move(events); }
    void SetInterstitialEvents(InterstitialEvents events) override { _interstitialEvents = std::move(events); }
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placementName = {}) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return _isInterstitialReady; }
    void ShowInterstitial(const std::string& placementName = {}) override;
    void OnApplicationPause(bool isPaused) override { _isPaused = isPaused; }
    void Update(float deltaTime) override;

    // Overlay model.
    State GetState() const { return _state; }
    float GetRemainingSeconds() const { return _remainingSeconds; }  // countdown shown on the overlay
    bool IsRewardEarned() const { return _isRewardEarned; }          // the video ran to its end
    bool CanClose() const;                                           // the close button is shown
    void Close();                                                    // the player pressed close

    // Turns the house video on or off (raises availability changed when it changes).
    void SetRewardedVideoEnabled(bool isEnabled);
    void SetInterstitialEnabled(bool isEnabled) { _settings.isInterstitialEnabled = isEnabled; }

private:
    void Raise(std::function<void()> event) { _pendingList.push_back(std::move(event)); }
    void RaiseVideoShowFailed(int code, const std::string& description);
    void RaiseInterstitialShowFailed(int code, const std::string& description);

    Settings _settings;
    RewardedVideoEvents _videoEvents;
    InterstitialEvents _interstitialEvents;
    bool _isInitialized = false;
    bool _isPaused = false;
    bool _isInterstitialReady = false;
    bool _isInterstitialLoading = false;

    State _state = State::Idle;
    std::string _placementName;
    float _remainingSeconds = 0.0f;
    float _shownSeconds = 0.0f;
    bool _isRewardEarned = false;

    std::vector<std::function<void()>> _pendingList;
    std::vector<std::function<void()>> _dueList;
};
