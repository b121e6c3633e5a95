#include "engine/util/DateTime.h"

#include "engine/util/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
constexpr int64_t kUnixEpochDays = 719'162;  // days from 0001-01-01 to 1970-01-01

// Rounds toward negative infinity where plain C++ division rounds toward zero: FloorDiv(-1, 12) is
// -1, not 0. With a positive divisor the remainder is then never negative, which the code relies
// on for dates before 0001-01-01.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 0001-01-01 of a proleptic Gregorian date (month 1-12; the day may run past the
// month's end and simply counts on).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before. That
    // puts the leap day last in the year, where it shifts no other month.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (m + 9) % 12;
    // With March as month 0, (153 * mp + 2) / 5 is the number of days before month mp: 31 for
    // April (mp 1), 61 for May (mp 2).
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year cycle has 146097 days. For 0001-01-01 the cycle is 0 and doe is 306, and 306 -
    // 719468 + 719162 gives day 0.
    return era * 146097 + doe - 719'468 + kUnixEpochDays;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, using the same March-based years and 400-year cycles. A change to
// one has to be matched in the other.
Civil CivilFromDays(int64_t days) {
    int64_t z = days - kUnixEpochDays + 719'468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460 is the 29 February that
    // ends year 3: (1460 - 1) / 365 gives 3, while 1460 / 365 would already give 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t y = yoe + era * 400 + (m <= 2);
    return {static_cast<int>(y), m, d};
}

int64_t DayNumber(int64_t ticks) { return FloorDiv(ticks, kTicksPerDay); }
// Lies in 0 up to kTicksPerDay - 1 even for negative ticks: tick -1 is the last tick of day -1.
int64_t TicksOfDay(int64_t ticks) { return ticks - DayNumber(ticks) * kTicksPerDay; }

int64_t RoundTicks(double value) { return static_cast<int64_t>(std::llround(value)); }
}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, Kind kind) {
    // Months outside 1-12 carry into the year.
    int64_t monthIndex = static_cast<int64_t>(year) * 12 + (month - 1);
    // Month 13 of 2024 has index 24300, which splits into year 2025 and month 1.
    int64_t y = FloorDiv(monthIndex, 12);
    int m = static_cast<int>(monthIndex - y * 12) + 1;
    int64_t days = DaysFromCivil(y, m, day);
    // Time fields are simply summed, so hour 24 lands on 00:00 of the next day.
    int64_t ticks = days * kTicksPerDay +
                    (static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second) * kTicksPerSecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() { return DateTime(Clock::UtcNowTicks(), Kind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().GetDate(); }

int DateTime::GetYear() const { return CivilFromDays(DayNumber(_ticks)).year; }
int DateTime::GetMonth() const { return CivilFromDays(DayNumber(_ticks)).month; }
int DateTime::GetDay() const { return CivilFromDays(DayNumber(_ticks)).day; }
int DateTime::GetHour() const { return static_cast<int>(TicksOfDay(_ticks) / (3600 * kTicksPerSecond)); }
int DateTime::GetMinute() const { return static_cast<int>(TicksOfDay(_ticks) / (60 * kTicksPerSecond) % 60); }
int DateTime::GetSecond() const { return static_cast<int>(TicksOfDay(_ticks) / kTicksPerSecond % 60); }
int DateTime::GetMillisecond() const { return static_cast<int>(TicksOfDay(_ticks) / 10'000 % 1000); }

int DateTime::GetDayOfYear() const {
    const int64_t day = DayNumber(_ticks);
    return static_cast<int>(day - DaysFromCivil(CivilFromDays(day).year, 1, 1)) + 1;
}

TimeSpan DateTime::GetTimeOfDay() const { return TimeSpan(TicksOfDay(_ticks)); }

int DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    int64_t dow = (DayNumber(_ticks) + 1) % 7;
    // The % operator keeps the sign of its left side, so days before 0001-01-01 are shifted back
    // into 0 to 6.
    if (dow < 0) dow += 7;
    return static_cast<int>(dow);
}

DateTime DateTime::GetDate() const { return DateTime(DayNumber(_ticks) * kTicksPerDay, _kind); }

DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(RoundTicks(ms * 10'000.0)); }
DateTime DateTime::AddSeconds(double s) const { return AddTicks(RoundTicks(s * kTicksPerSecond)); }
DateTime DateTime::AddMinutes(double m) const { return AddTicks(RoundTicks(m * 60.0 * kTicksPerSecond)); }
DateTime DateTime::AddHours(double h) const { return AddTicks(RoundTicks(h * 3600.0 * kTicksPerSecond)); }
// A day is a flat 24 hours of ticks. The zone is not consulted, so a local value keeps its clock
// time across a change of offset.
DateTime DateTime::AddDays(double d) const { return AddTicks(RoundTicks(d * static_cast<double>(kTicksPerDay))); }

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilFromDays(DayNumber(_ticks));
    int64_t monthIndex = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    int64_t y = FloorDiv(monthIndex, 12);
    int m = static_cast<int>(monthIndex - y * 12) + 1;
    // Without the clamp the extra days would run on: 31 January 2024 plus one month would be 2
    // March instead of 29 February. The original day is not remembered, so adding another month
    // gives 29 March.
    int d = std::min(c.day, DaysInMonth(static_cast<int>(y), m));
    return DateTime(DaysFromCivil(y, m, d) * kTicksPerDay + TicksOfDay(_ticks), _kind);
}

DateTime DateTime::AddYears(int years) const { return AddMonths(years * 12); }

DateTime DateTime::ToUniversalTime() const {
    if (_kind == Kind::Utc) return *this;
    // The offset belongs to the UTC instant, which is not known yet: estimate it from the local
    // value, then correct once (enough across a zone's change of offset).
    int64_t guess = _ticks - Clock::LocalOffsetSeconds(_ticks) * kTicksPerSecond;
    // Take a zone going from +1 to +2 at 01:00 UTC, and local 01:30. Read as UTC, that is past the
    // change, so the guess uses +2 and gives 23:30 the day before; the offset there is +1, and the
    // result is the correct 00:30.
    int64_t utc = _ticks - Clock::LocalOffsetSeconds(guess) * kTicksPerSecond;
    return DateTime(utc, Kind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == Kind::Local) return *this;
    return DateTime(_ticks + Clock::LocalOffsetSeconds(_ticks) * kTicksPerSecond, Kind::Local);
}

std::string DateTime::ToString() const {
    Civil c = CivilFromDays(DayNumber(_ticks));
    char text[48];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", c.year, c.month, c.day, GetHour(), GetMinute(),
                  GetSecond());
    return text;
}

std::optional<DateTime> DateTime::Parse(const std::string& text, Kind kind) {
    // yyyy/MM/dd HH:mm:ss
    static constexpr char kPattern[] = "dddd/dd/dd dd:dd:dd";
    constexpr size_t kLength = sizeof kPattern - 1;
    if (text.size() != kLength) return std::nullopt;
    for (size_t i = 0; i < kLength; ++i) {
        bool ok = kPattern[i] == 'd' ? (text[i] >= '0' && text[i] <= '9') : text[i] == kPattern[i];
        if (!ok) return std::nullopt;
    }
    // Reads digits without checking them, so it may run only after the pattern loop has accepted
    // the text.
    auto number = [&](size_t pos, size_t count) {
        int value = 0;
        for (size_t i = 0; i < count; ++i) value = value * 10 + (text[pos + i] - '0');
        return value;
    };
    int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (year < 1 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    // Upper bounds are enough, since the pattern admits no sign. A leap second such as 23:59:60 is
    // rejected.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return FromParts(year, month, day, hour, minute, second, kind);
}

int64_t DateTime::ToUnixSeconds() const { return FloorDiv(_ticks - kUnixEpochDays * kTicksPerDay, kTicksPerSecond); }

DateTime DateTime::FromUnixSeconds(int64_t seconds, Kind kind) {
    return DateTime(kUnixEpochDays * kTicksPerDay + seconds * kTicksPerSecond, kind);
}
