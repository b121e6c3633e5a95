#include "board/FeverRule.h"

#include "board/Constants.h"
#include "data/PlayerStatistics.h"

static_assert(FeverRule::kFeverMinute == Constants::_adBoostMinute);

void FeverRule::StartFever(PlayerStatistics& record, const DateTime& now) {
    record._feverModeExpireTime = now.AddMinutes(kFeverMinute);
    record._isFeverMode = true;
    record._isBoostTutorial = true;
}

bool FeverRule::IsExpired(const PlayerStatistics& record, const DateTime& now) {
    return IsExpired(record._feverModeExpireTime, now);
}

void FeverRule::EndFever(PlayerStatistics& record) { record._isFeverMode = false; }

bool FeverRule::CapExpiry(PlayerStatistics& record, const DateTime& now) {
    const DateTime latest = now.AddMinutes(kFeverMinute);
    if (!(record._feverModeExpireTime > latest)) return false;
    record._feverModeExpireTime = latest;
    return true;
}

bool FeverRule::IsBoostAchievementReported(PlatformKind platform, bool isAuthenticated) {
    return platform == PlatformKind::Android && isAuthenticated;
}
