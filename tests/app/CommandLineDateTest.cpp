// --date: the local day the game runs on, so the winter park can be shown in summer and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"

TEST(CommandLineDateTest, ParsesADayAndRejectsAnythingElse) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(c.Parse({"--date", "2027-12-01"}, error)) << error;
    EXPECT_EQ(c._dateYear, 2027);
    EXPECT_EQ(c._dateMonth, 12);
    EXPECT_EQ(c._dateDay, 1);
    for (const char* bad : {"2027-13-01", "2027-00-10", "2027-12-32", "27-12-01", "2027/12/01", "2027-1-1x"}) {
        CommandLine d;
        EXPECT_FALSE(d.Parse({"--date", bad}, error)) << bad;
        EXPECT_NE(error.find("YYYY-MM-DD"), std::string::npos) << error;
        EXPECT_EQ(d._dateYear, 0) << bad;
    }
}

TEST(CommandLineDateTest, ASystemOffsetMovesTheDayAndTheClockKeepsRunning) {
    Clock::UseSystemClock();
    const DateTime target = DateTime::FromParts(2031, 7, 15);
    Clock::SetSystemOffsetTicks(target.GetTicks() - DateTime::Today().GetTicks());
    EXPECT_EQ(DateTime::Today().GetTicks(), target.GetTicks());
    const int64_t before = Clock::UtcNowTicks();
    EXPECT_LE(before, Clock::UtcNowTicks());
    Clock::UseSystemClock();
    EXPECT_NE(DateTime::Today().GetYear(), 2031);
}
