#pragma once
// The one interstitial cool time of the game, kept in the preferences store
// (GameDataManager::Get/SetInterstitialCoolTime). An interstitial is shown only once the cool
// time has passed, and each one shown moves it 3 minutes ahead; a rewarded video that closes
// pushes it back a little, so a video is not followed at once by an interstitial.
class InterstitialCoolTime {
public:
    static constexpr double kCoolTimeMinutes = 3;
    static constexpr double kRewardedVideoNearMinutes = 2;  // a cool time earlier than now + 2 min...
    static constexpr double kRewardedVideoPushMinutes = 1;  // ...moves 1 min later
    static constexpr float kInterstitialDelay = 0.5f;       // seconds before the check

    // The close rule of every rewarded video: a cool time earlier than now + 2 minutes moves
    // 1 minute later, any other becomes now + 3 minutes.
    static void ApplyRewardedVideoRule();
    // Shows an interstitial when the cool time is earlier than now and moves the cool time to
    // now + 3 minutes; true when it did.
    static bool ShowInterstitialIfDue();
    // ShowInterstitialIfDue 0.5 s from now. The wait runs on the ad manager, which outlives the
    // screens, so a panel that closes meanwhile does not cancel it.
    static void DelayOnInterstitial();
};
