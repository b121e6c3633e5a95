#include "playscreen/InterstitialCoolTime.h"

#include "data/GameDataManager.h"
#include "engine/core/Sequence.h"
#include "engine/util/DateTime.h"
#include "services/AdNetworkManager.h"

namespace {
Sequence DelayOnInterstitialSequence() {
    // The cool time is read after the wait, so a change made during it still counts.
    co_await Wait(InterstitialCoolTime::kInterstitialDelay);
    InterstitialCoolTime::ShowInterstitialIfDue();
}
}  // namespace

void InterstitialCoolTime::ApplyRewardedVideoRule() {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    const DateTime now = DateTime::Now();
    const DateTime coolTime = data.GetInterstitialCoolTime();
    if (coolTime < now.AddMinutes(kRewardedVideoNearMinutes))
        data.SetInterstitialCoolTime(coolTime.AddMinutes(kRewardedVideoPushMinutes));
    else data.SetInterstitialCoolTime(now.AddMinutes(kCoolTimeMinutes));
}

bool InterstitialCoolTime::ShowInterstitialIfDue() {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    const DateTime now = DateTime::Now();
    // Strict: a cool time equal to now is not yet due.
    if (!(data.GetInterstitialCoolTime() < now)) return false;
    AdNetworkManager::GetSharedInstance().SetOnInterstitialAd();
    data.SetInterstitialCoolTime(now.AddMinutes(kCoolTimeMinutes));
    return true;
}

void InterstitialCoolTime::DelayOnInterstitial() {
    AdNetworkManager& ads = AdNetworkManager::GetSharedInstance();
    ads.StartSequence(DelayOnInterstitialSequence());
}
