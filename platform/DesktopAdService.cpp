#include "platform/DesktopAdService.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace {
// In seconds, and far below one frame at usual frame rates, so it hides rounding without ending an
// ad noticeably early.
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

DesktopAdService::DesktopAdService() : DesktopAdService(Settings{}) {}

DesktopAdService::DesktopAdService(Settings settings) : _settings(settings) {
    // Negative lengths become zero, and so does NaN, because std::max returns its first argument
    // when the comparison is false.
    _settings.videoSeconds = std::max(0.0f, _settings.videoSeconds);
    _settings.videoCloseDelaySeconds = std::max(0.0f, _settings.videoCloseDelaySeconds);
    _settings.interstitialSeconds = std::max(0.0f, _settings.interstitialSeconds);
}

void DesktopAdService::Init(const std::string& appKey, const std::string& /*userId*/,
                            const std::vector<std::string>& adUnitList) {
    if (appKey.empty()) Log::Info("Ads: no application key set; house ads only");
    std::string units;
    for (const std::string& unit : adUnitList) units += (units.empty() ? "" : ", ") + unit;
    Log::Info("Ads: house ads started (units: " + units + ")");
    _isInitialized = true;
    // Only a change to available is announced; with the video switched off, Init raises nothing.
    if (IsRewardedVideoAvailable())
        Raise([this] {
            if (_videoEvents.onAvailabilityChanged) _videoEvents.onAvailabilityChanged(true);
        });
}

void DesktopAdService::ValidateIntegration() {
    Log::Info(std::string("Ads: house ads, ") + (_isInitialized ? "initialised" : "not initialised") +
              ", rewarded video " + (_settings.isRewardedVideoEnabled ? "on" : "off") + ", interstitial " +
              (_settings.isInterstitialEnabled ? "on" : "off"));
}

bool DesktopAdService::IsRewardedVideoAvailable() const {
    return _isInitialized && _settings.isRewardedVideoEnabled && _state == State::Idle;
}

void DesktopAdService::RaiseVideoShowFailed(int code, const std::string& description) {
    Raise([this, code, description] {
        if (_videoEvents.onShowFailed) _videoEvents.onShowFailed(AdError{code, description, code == kErrorNoFill});
    });
}

void DesktopAdService::RaiseInterstitialShowFailed(int code, const std::string& description) {
    Raise([this, code, description] {
        if (_interstitialEvents.onShowFailed)
            _interstitialEvents.onShowFailed(AdError{code, description, code == kErrorNoFill});
    });
}

void DesktopAdService::ShowRewardedVideo(const std::string& placementName) {
    // The first failing check decides the code, and a refused request leaves the ad on screen
    // untouched.
    if (!_isInitialized) return RaiseVideoShowFailed(kErrorNotInitialized, "ad service not initialised");
    if (_state != State::Idle) return RaiseVideoShowFailed(kErrorAlreadyShowing, "an ad is already showing");
    if (!_settings.isRewardedVideoEnabled) return RaiseVideoShowFailed(kErrorNoFill, "no video available");
    _state = State::ShowingRewardedVideo;
    _placementName = placementName.empty() ? "DefaultRewardedVideo" : placementName;
    _remainingSeconds = _settings.videoSeconds;
    _shownSeconds = 0.0f;
    // Reset here rather than in Close, so IsRewardEarned still answers for the last video after it
    // is closed.
    _isRewardEarned = false;
    Raise([this] {
        if (_videoEvents.onOpened) _videoEvents.onOpened();
    });
    Raise([this] {
        if (_videoEvents.onStarted) _videoEvents.onStarted();
    });
}

void DesktopAdService::LoadInterstitial() {
    if (!_isInitialized || !_settings.isInterstitialEnabled) {
        int code = _isInitialized ? kErrorNoFill : kErrorNotInitialized;
        std::string description = _isInitialized ? "no interstitial available" : "ad service not initialised";
        Raise([this, code, description] {
            if (_interstitialEvents.onLoadFailed)
                _interstitialEvents.onLoadFailed(AdError{code, description, code == kErrorNoFill});
        });
        return;
    }
    if (_isInterstitialLoading) return;
    _isInterstitialLoading = true;
    Raise([this] {
        _isInterstitialLoading = false;
        _isInterstitialReady = true;
        if (_interstitialEvents.onReady) _interstitialEvents.onReady();
    });
}

void DesktopAdService::ShowInterstitial(const std::string& placementName) {
    // Initialisation needs no check of its own: the ready flag is set only by a load, and a load
    // is refused before Init.
    if (_state != State::Idle) return RaiseInterstitialShowFailed(kErrorAlreadyShowing, "an ad is already showing");
    if (!_isInterstitialReady) return RaiseInterstitialShowFailed(kErrorNoFill, "interstitial not loaded");
    _isInterstitialReady = false;
    _state = State::ShowingInterstitial;
    _placementName = placementName.empty() ? "DefaultInterstitial" : placementName;
    _remainingSeconds = _settings.interstitialSeconds;
    _shownSeconds = 0.0f;
    Raise([this] {
        if (_interstitialEvents.onOpened) _interstitialEvents.onOpened();
    });
    Raise([this] {
        if (_interstitialEvents.onShowSucceeded) _interstitialEvents.onShowSucceeded();
    });
}

bool DesktopAdService::CanClose() const {
    switch (_state) {
        // Measured from the time shown, not the time left: with a 15 s video and a 5 s delay,
        // closing is allowed once 5 s have passed.
        case State::ShowingRewardedVideo: return _shownSeconds + kTimeTolerance >= _settings.videoCloseDelaySeconds;
        case State::ShowingInterstitial: return _remainingSeconds <= 0.0f;
        case State::Idle: return false;
    }
    return false;
}

void DesktopAdService::Close() {
    if (!CanClose()) return;
    // Remembered because the state must be Idle before the closed event runs, which lets its
    // handler show another ad.
    State closing = _state;
    _state = State::Idle;
    _remainingSeconds = 0.0f;
    if (closing == State::ShowingRewardedVideo) {
        Raise([this] {
            if (_videoEvents.onClosed) _videoEvents.onClosed();
        });
    } else {
        Raise([this] {
            if (_interstitialEvents.onClosed) _interstitialEvents.onClosed();
        });
    }
}

void DesktopAdService::SetRewardedVideoEnabled(bool isEnabled) {
    // Availability also depends on Init and on the current state, so it is compared before and
    // after; setting the same value twice raises nothing.
    bool wasAvailable = IsRewardedVideoAvailable();
    _settings.isRewardedVideoEnabled = isEnabled;
    bool isAvailable = IsRewardedVideoAvailable();
    if (_isInitialized && wasAvailable != isAvailable)
        Raise([this, isAvailable] {
            if (_videoEvents.onAvailabilityChanged) _videoEvents.onAvailabilityChanged(isAvailable);
        });
}

void DesktopAdService::Update(float deltaTime) {
    // A pause stops the countdown, but queued events are still delivered below.
    if (_state != State::Idle && !_isPaused) {
        if (deltaTime > 0.0f) {
            _shownSeconds += deltaTime;
            _remainingSeconds -= deltaTime;
            // Summed frame times drift; within the tolerance the countdown has run out.
            if (_remainingSeconds < kTimeTolerance) _remainingSeconds = 0.0f;
        }
        // Stands outside the deltaTime test so that a zero-length video ends on the first unpaused
        // Update, even with a zero frame time. The flag limits the reward to one per showing.
        if (_state == State::ShowingRewardedVideo && !_isRewardEarned && _remainingSeconds <= 0.0f) {
            _isRewardEarned = true;
            Raise([this] {
                if (_videoEvents.onEnded) _videoEvents.onEnded();
            });
            // The placement is copied because an earlier handler in the same Update may close this
            // ad and show another, replacing _placementName.
            Raise([this, placement = _placementName] {
                if (_videoEvents.onRewarded) _videoEvents.onRewarded(placement);
            });
        }
    }
    if (_pendingList.empty()) return;
    // Events raised by the handlers themselves wait for the next frame.
    _dueList.swap(_pendingList);
    // Handlers may call Raise, which can reallocate _pendingList; looping over a separate list
    // keeps the iteration valid.
    for (auto& event : _dueList) event();
    _dueList.clear();
}
