#include <gtest/gtest.h>

#include <climits>

#include "data/Utility.h"
#include "engine/util/Clock.h"
#include "tests/support/HeadlessGame.h"

namespace {

TEST(UtilityTest, LeadingZerosNumber) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "00"},    {5, "05"},   {42, "42"},
                                                            {123, "123"}, {-5, "-05"}, {-42, "-42"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(Utility::GetLeadingZerosNumber(number), text) << number;
}

TEST(UtilityTest, DecimalMarkNumber) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "0"},
                                                            {999, "999"},
                                                            {1000, "1,000"},
                                                            {123456, "123,456"},
                                                            {1234567, "1,234,567"},
                                                            {-1234, "-1,234"},
                                                            {-999, "-999"},
                                                            {INT_MAX, "2,147,483,647"},
                                                            {INT_MIN, "-2,147,483,648"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(Utility::GetDecimalMarkNumber(number), text) << number;

    Utility::SetGroupSeparator(".");
    EXPECT_EQ(Utility::GetDecimalMarkNumber(1234567), "1.234.567");
    Utility::SetGroupSeparator("\u00a0");
    EXPECT_EQ(Utility::GetDecimalMarkNumber(12345), "12\u00a0345");
    Utility::SetGroupSeparator(",");
}

TEST(UtilityTest, DateTimeTextRoundTrips) {
    HeadlessGame game;
    const DateTime date = DateTime::FromParts(2026, 1, 5, 7, 8, 9);
    EXPECT_EQ(Utility::DateTimeToString(date), "2026/01/05 07:08:09");
    EXPECT_EQ(Utility::DateTimeToString(DateTime::FromParts(1999, 12, 31, 23, 59, 59)), "1999/12/31 23:59:59");
    EXPECT_EQ(Utility::StringToDateTime("2026/01/05 07:08:09"), date);
    EXPECT_EQ(Utility::StringToDateTime("2026/01/05 07:08:09").GetKind(), DateTime::Kind::Local);
    // A UTC value is written as its local reading (local is one hour ahead here) and reads back
    // as the same instant.
    const DateTime utc = DateTime::FromParts(2026, 1, 5, 23, 30, 0, DateTime::Kind::Utc);
    EXPECT_EQ(Utility::DateTimeToString(utc), "2026/01/06 00:30:00");
    EXPECT_EQ(Utility::StringToDateTime(Utility::DateTimeToString(utc)).ToUniversalTime(), utc);
    // Sub-second ticks are not part of the text.
    EXPECT_EQ(Utility::StringToDateTime(Utility::DateTimeToString(date.AddTicks(1234))), date);
}

TEST(UtilityTest, EmptyOrUnreadableTextReadsAsTodayAtMidnight) {
    HeadlessGame game;  // local now: 2026/06/15 13:00:00
    const DateTime today = DateTime::FromParts(2026, 6, 15);
    EXPECT_EQ(Utility::StringToDateTime(""), today);
    EXPECT_FALSE(game.GetLog().ContainsError("UTILITY"));
    // The first text has the right shape but names no real day; the second has the wrong
    // separators.
    for (const char* text : {"2026/02/30 00:00:00", "2026-01-05 07:08:09", "garbage"}) {
        EXPECT_EQ(Utility::StringToDateTime(text), today) << text;
        EXPECT_TRUE(game.GetLog().ContainsError(text)) << text;
    }
}

}  // namespace
