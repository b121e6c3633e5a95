#pragma once
// Calendar date-time with tick resolution (1 tick = 100 ns, counted from 0001-01-01 00:00:00),
// in local or UTC kind. Text form "yyyy/MM/dd HH:mm:ss".
#include <cstdint>
#include <optional>
#include <string>

class TimeSpan {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    // Rounded to the nearest tick, so FromSeconds(0.7) is exactly 7'000'000 ticks.
    static constexpr TimeSpan FromSeconds(double s) { return TimeSpan(RoundToTicks(s * kTicksPerSecond)); }
    static constexpr TimeSpan FromMilliseconds(double ms) { return TimeSpan(RoundToTicks(ms * 10'000.0)); }
    static constexpr TimeSpan FromMinutes(double m) { return TimeSpan(RoundToTicks(m * 60.0 * kTicksPerSecond)); }
    static constexpr TimeSpan FromHours(double h) { return TimeSpan(RoundToTicks(h * 3600.0 * kTicksPerSecond)); }
    static constexpr TimeSpan FromDays(double d) {
        return TimeSpan(RoundToTicks(d * static_cast<double>(kTicksPerDay)));
    }
    constexpr int64_t GetTicks() const { return _ticks; }
    constexpr double GetTotalMilliseconds() const { return static_cast<double>(_ticks) / 10'000.0; }
    constexpr double GetTotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
    constexpr double GetTotalMinutes() const { return GetTotalSeconds() / 60.0; }
    constexpr double GetTotalHours() const { return GetTotalSeconds() / 3600.0; }
    constexpr double GetTotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }

private:
    static constexpr int64_t RoundToTicks(double t) { return static_cast<int64_t>(t < 0 ? t - 0.5 : t + 0.5); }
    int64_t _ticks = 0;
};

class DateTime {
public:
    enum class Kind { Local, Utc };
    constexpr DateTime() = default;
    constexpr DateTime(int64_t ticks, Kind kind) : _ticks(ticks), _kind(kind) {}
    // Builds a date-time from calendar fields (month 1-12, day 1-31); no range check beyond
    // what the calendar needs.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              Kind kind = Kind::Local);
    static DateTime Now();     // local now from Clock
    static DateTime UtcNow();  // UTC now from Clock
    static DateTime Today();   // local today at 00:00
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // month 1-12

    int64_t GetTicks() const { return _ticks; }
    Kind GetKind() const { return _kind; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetMillisecond() const;
    int GetDayOfYear() const;  // 1 .. 366
    int GetDayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime GetDate() const;  // the same day at 00:00
    TimeSpan GetTimeOfDay() const;

    DateTime AddTicks(int64_t ticks) const { return DateTime(_ticks + ticks, _kind); }
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const;
    DateTime AddHours(double h) const;
    DateTime AddDays(double d) const;
    DateTime AddMonths(int months) const;  // calendar months, day clamped to the month's length
    DateTime AddYears(int years) const;    // calendar years, 29 February becomes 28 February

    DateTime ToUniversalTime() const;  // local -> UTC by the Clock's zone; UTC unchanged
    DateTime ToLocalTime() const;      // UTC -> local; local unchanged

    // "yyyy/MM/dd HH:mm:ss"; Parse accepts exactly that form and returns nullopt otherwise.
    std::string ToString() const;
    [[nodiscard]] static std::optional<DateTime> Parse(const std::string& text, Kind kind = Kind::Local);

    // Seconds since 1970-01-01 00:00:00 of this value read as UTC.
    int64_t ToUnixSeconds() const;
    static DateTime FromUnixSeconds(int64_t seconds, Kind kind = Kind::Utc);

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(_ticks - o._ticks); }
    DateTime operator+(TimeSpan s) const { return DateTime(_ticks + s.GetTicks(), _kind); }
    DateTime operator-(TimeSpan s) const { return DateTime(_ticks - s.GetTicks(), _kind); }
    // Comparisons look at the ticks only, not the kind (as the local and UTC readings of one
    // instant differ, convert first when kinds are mixed).
    bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    auto operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

private:
    int64_t _ticks = 0;
    Kind _kind = Kind::Local;
};
