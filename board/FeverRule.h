#pragma once
// Fever on the player record: its start (by video or the free boost), its expiry, the cap of
// its length, and whether a start reports the boost achievement. The countdown display and the
// two ways of starting ask these.
#include "engine/util/DateTime.h"
#include "platform/PlatformKind.h"

class PlayerStatistics;

class FeverRule {
public:
    static constexpr int kFeverMinute = 10;  // one fever's length; a running one is not extended

    // Fever on until now + 10 minutes; it counts as the boost tutorial done.
    static void StartFever(PlayerStatistics& record, const DateTime& now);
    // The expiry is now or past.
    static bool IsExpired(const PlayerStatistics& record, const DateTime& now);
    static bool IsExpired(const DateTime& expiry, const DateTime& now) { return !(expiry > now); }
    static void EndFever(PlayerStatistics& record);
    // An expiry further ahead than 10 minutes from now (a clock set back) is brought to now + 10
    // minutes; true when it was.
    static bool CapExpiry(PlayerStatistics& record, const DateTime& now);
    // A fever's start reports the boost achievement on Android to a signed-in player only.
    static bool IsBoostAchievementReported(PlatformKind platform, bool isAuthenticated);
};
