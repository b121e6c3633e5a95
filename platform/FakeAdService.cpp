/*
 * Records init, show, load and pause calls as lines of text and replays scripted events in place
 * of real ads. Show and load calls append a copy of their script to a due list, and Update empties
 * those lists through the Fire methods, which call the registered handlers. Videos and
 * interstitials have separate lists, with the video list handled first. A test can bypass the
 * lists by calling a Fire method itself.
 */
#include "platform/FakeAdService.h"

void FakeAdService::Init(const std::string& appKey, const std::string& userId,
                         const std::vector<std::string>& adUnitList) {
    std::string units;
    // The comma goes in only once there is text before it: "a" and "b" give "a,b", and an empty
    // list leaves the recorded line ending in a space.
    for (const std::string& unit : adUnitList) units += (units.empty() ? "" : ",") + unit;
    _callList.push_back("Init " + appKey + " " + userId + " " + units);
}

void FakeAdService::ShowRewardedVideo(const std::string& placementName) {
    _callList.push_back("ShowRewardedVideo " + placementName);
    ++_showVideoCount;
    // The script is copied now, so replacing it later affects only later shows, and two shows
    // before one Update replay it twice. Availability is neither checked nor changed.
    _dueVideoList.insert(_dueVideoList.end(), _videoShowScript.begin(), _videoShowScript.end());
}

void FakeAdService::LoadInterstitial() {
    _callList.push_back("LoadInterstitial");
    ++_loadInterstitialCount;
    _dueInterstitialList.insert(_dueInterstitialList.end(), _loadScript.begin(), _loadScript.end());
}

void FakeAdService::ShowInterstitial(const std::string& placementName) {
    _callList.push_back("ShowInterstitial " + placementName);
    ++_showInterstitialCount;
    // Used up at once, even when the script goes on to raise ShowFailed.
    _isInterstitialReady = false;
    _dueInterstitialList.insert(_dueInterstitialList.end(), _interstitialShowScript.begin(),
                                _interstitialShowScript.end());
}

void FakeAdService::OnApplicationPause(bool isPaused) {
    _callList.push_back(std::string("OnApplicationPause ") + (isPaused ? "true" : "false"));
    _isPaused = isPaused;
}

void FakeAdService::FireRewardedVideoEvent(VideoEvent event) {
    switch (event) {
        case VideoEvent::Opened:
            if (_videoEvents.onOpened) _videoEvents.onOpened();
            break;
        case VideoEvent::Started:
            if (_videoEvents.onStarted) _videoEvents.onStarted();
            break;
        case VideoEvent::Ended:
            if (_videoEvents.onEnded) _videoEvents.onEnded();
            break;
        case VideoEvent::Rewarded:
            // The name is read when the event is raised, so a change made between the show and the
            // Update still counts.
            if (_videoEvents.onRewarded) _videoEvents.onRewarded(_rewardedPlacementName);
            break;
        case VideoEvent::Closed:
            if (_videoEvents.onClosed) _videoEvents.onClosed();
            break;
        case VideoEvent::ShowFailed:
            if (_videoEvents.onShowFailed) _videoEvents.onShowFailed(_error);
            break;
    }
}

void FakeAdService::FireRewardedVideoAvailabilityChanged(bool isAvailable) {
    _isVideoAvailable = isAvailable;
    if (_videoEvents.onAvailabilityChanged) _videoEvents.onAvailabilityChanged(isAvailable);
}

void FakeAdService::FireInterstitialEvent(InterstitialEvent event) {
    switch (event) {
        case InterstitialEvent::Ready:
            // Set before the handler runs: a handler that shows the interstitial at once clears
            // the flag again, and setting it afterwards would leave a used ad marked as ready.
            _isInterstitialReady = true;
            if (_interstitialEvents.onReady) _interstitialEvents.onReady();
            break;
        case InterstitialEvent::LoadFailed:
            if (_interstitialEvents.onLoadFailed) _interstitialEvents.onLoadFailed(_error);
            break;
        case InterstitialEvent::ShowSucceeded:
            if (_interstitialEvents.onShowSucceeded) _interstitialEvents.onShowSucceeded();
            break;
        case InterstitialEvent::ShowFailed:
            if (_interstitialEvents.onShowFailed) _interstitialEvents.onShowFailed(_error);
            break;
        case InterstitialEvent::Clicked:
            if (_interstitialEvents.onClicked) _interstitialEvents.onClicked();
            break;
        case InterstitialEvent::Opened:
            if (_interstitialEvents.onOpened) _interstitialEvents.onOpened();
            break;
        case InterstitialEvent::Closed:
            if (_interstitialEvents.onClosed) _interstitialEvents.onClosed();
            break;
    }
}

void FakeAdService::Update(float /*deltaTime*/) {
    // Events scripted by calls the handlers make wait for the next Update.
    if (!_dueVideoList.empty()) {
        std::vector<VideoEvent> dueList;
        dueList.swap(_dueVideoList);
        for (VideoEvent event : dueList) FireRewardedVideoEvent(event);
    }
    // Tested after the video handlers have run, so an interstitial event queued by one of them is
    // raised in this same Update, while a video event queued by an interstitial handler waits for
    // the next.
    if (!_dueInterstitialList.empty()) {
        std::vector<InterstitialEvent> dueList;
        dueList.swap(_dueInterstitialList);
        for (InterstitialEvent event : dueList) FireInterstitialEvent(event);
    }
}
