#pragma once
// The ad service for tests. A test sets availability and readiness, scripts the events that follow
// a show or a load (raised on the next Update, in order), or fires any event at once, and reads
// back every call.
#include <string>
#include <vector>

#include "platform/IAdService.h"

class FakeAdService : public IAdService {
public:
    enum class VideoEvent { Opened, Started, Ended, Rewarded, Closed, ShowFailed };
    enum class InterstitialEvent { Ready, LoadFailed, ShowSucceeded, ShowFailed, Clicked, Opened, Closed };

    void Init(const std::string& appKey, const std::string& userId,
              const std::vector<std::string>& adUnitList) override;
    void ValidateIntegration() override { _callList.push_back("ValidateIntegration"); }
    void SetRewardedVideoEvents(RewardedVideoEvents events) override { _videoEvents = std::move(events); }
    void SetInterstitialEvents(InterstitialEvents events) override { _interstitialEvents = std::move(events); }
    bool IsRewardedVideoAvailable() const override { return _isVideoAvailable; }
    void ShowRewardedVideo(const std::string& placementName = {}) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return _isInterstitialReady; }
    void ShowInterstitial(const std::string& placementName = {}) override;
    void OnApplicationPause(bool isPaused) override;
    void Update(float deltaTime) override;

    // Script.
    void SetRewardedVideoAvailable(bool isAvailable) { _isVideoAvailable = isAvailable; }
    // Events raised on the Update after each ShowRewardedVideo (default none).
    void SetRewardedVideoShowScript(std::vector<VideoEvent> script) { _videoShowScript = std::move(script); }
    // Events raised on the Update after each LoadInterstitial / ShowInterstitial (default none).
    void SetInterstitialLoadScript(std::vector<InterstitialEvent> script) { _loadScript = std::move(script); }
    void SetInterstitialShowScript(std::vector<InterstitialEvent> script) {
        _interstitialShowScript = std::move(script);
    }
    // Readiness as the test wants it; the Ready event also makes it ready, a show uses it up.
    void SetInterstitialReady(bool isReady) { _isInterstitialReady = isReady; }
    // Details carried by scripted and fired events.
    void SetRewardedPlacementName(std::string name) { _rewardedPlacementName = std::move(name); }
    void SetError(AdError error) { _error = std::move(error); }
    // Raise an event now.
    void FireRewardedVideoEvent(VideoEvent event);
    void FireRewardedVideoAvailabilityChanged(bool isAvailable);
    void FireInterstitialEvent(InterstitialEvent event);

    // Record.
    // Every call in order: "Init <appKey> <userId> rewardedvideo,interstitial", "ValidateIntegration",
    // "ShowRewardedVideo <placement>", "LoadInterstitial", "ShowInterstitial <placement>",
    // "OnApplicationPause true".
    const std::vector<std::string>& GetCallList() const { return _callList; }
    int GetShowRewardedVideoCount() const { return _showVideoCount; }
    int GetShowInterstitialCount() const { return _showInterstitialCount; }
    int GetLoadInterstitialCount() const { return _loadInterstitialCount; }
    bool IsPaused() const { return _isPaused; }

private:
    RewardedVideoEvents _videoEvents;
    InterstitialEvents _interstitialEvents;
    bool _isVideoAvailable = false;
    bool _isInterstitialReady = false;
    bool _isPaused = false;
    std::string _rewardedPlacementName = "DefaultRewardedVideo";
    AdError _error{1, "fake error"};
    std::vector<VideoEvent> _videoShowScript;
    std::vector<InterstitialEvent> _loadScript;
    std::vector<InterstitialEvent> _interstitialShowScript;
    std::vector<VideoEvent> _dueVideoList;
    std::vector<InterstitialEvent> _dueInterstitialList;
    std::vector<std::string> _callList;
    int _showVideoCount = 0;
    int _showInterstitialCount = 0;
    int _loadInterstitialCount = 0;
};
