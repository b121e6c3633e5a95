// Fever on a record: start, expiry, the cap of its length and the one platform rule.
#include <gtest/gtest.h>

#include "board/FeverRule.h"
#include "data/PlayerStatistics.h"

namespace {
const DateTime kNow = DateTime::FromParts(2026, 5, 1, 12, 0, 0);

TEST(FeverRuleTest, AFeverLastsTenMinutesFromItsStartAndEndsWhenTheExpiryIsReached) {
    PlayerStatistics record;
    record._feverModeExpireTime = kNow.AddMinutes(7);  // a running fever is restarted, not extended
    FeverRule::StartFever(record, kNow);
    EXPECT_TRUE(record._isFeverMode);
    EXPECT_TRUE(record._isBoostTutorial);
    EXPECT_EQ(record._feverModeExpireTime, kNow.AddMinutes(10));
    EXPECT_FALSE(FeverRule::IsExpired(record, kNow.AddMinutes(10).AddSeconds(-1)));
    EXPECT_TRUE(FeverRule::IsExpired(record, kNow.AddMinutes(10)));  // exactly at the expiry
    EXPECT_TRUE(FeverRule::IsExpired(record, kNow.AddMinutes(11)));
    FeverRule::EndFever(record);
    EXPECT_FALSE(record._isFeverMode);
}

TEST(FeverRuleTest, AnExpiryBeyondTenMinutesAheadIsBroughtBack) {
    struct Case {
        int minutesAhead;
        bool isCapped;
    };
    for (const Case& c : {Case{60 * 24, true}, Case{11, true}, Case{10, false}, Case{3, false}, Case{-5, false}}) {
        SCOPED_TRACE(c.minutesAhead);
        PlayerStatistics record;
        record._feverModeExpireTime = kNow.AddMinutes(c.minutesAhead);
        EXPECT_EQ(FeverRule::CapExpiry(record, kNow), c.isCapped);
        EXPECT_EQ(record._feverModeExpireTime, kNow.AddMinutes(c.isCapped ? 10 : c.minutesAhead));
    }
}

TEST(FeverRuleTest, OnlyAnAndroidPlayerSignedInReportsTheBoost) {
    EXPECT_TRUE(FeverRule::IsBoostAchievementReported(PlatformKind::Android, true));
    EXPECT_FALSE(FeverRule::IsBoostAchievementReported(PlatformKind::Android, false));
    EXPECT_FALSE(FeverRule::IsBoostAchievementReported(PlatformKind::IOS, true));
    EXPECT_FALSE(FeverRule::IsBoostAchievementReported(PlatformKind::Other, true));
}
}  // namespace
