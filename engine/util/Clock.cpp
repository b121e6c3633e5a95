#include "engine/util/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {
// Ticks from 0001-01-01 to 1970-01-01 (719162 days).
constexpr int64_t kUnixEpochTicks = 719'162LL * 86'400LL * 10'000'000LL;
constexpr int64_t kTicksPerSecond = 10'000'000;

std::atomic<bool> isFixedTime{false};
std::atomic<int64_t> fixedUtcTicks{0};
std::atomic<bool> isFixedOffset{false};
std::atomic<int64_t> fixedOffsetSeconds{0};
std::atomic<int64_t> systemOffsetTicks{0};
}  // namespace

int64_t Clock::UtcNowTicks() {
    if (isFixedTime.load()) return fixedUtcTicks.load();
    using namespace std::chrono;
    auto sinceEpoch = system_clock::now().time_since_epoch();
    // system_clock counts from 1970 in nanoseconds (libstdc++); 100 ns ticks.
    int64_t ticks = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
    return kUnixEpochTicks + ticks + systemOffsetTicks.load();
}

int64_t Clock::LocalOffsetSeconds(int64_t utcTicks) {
    if (isFixedOffset.load()) return fixedOffsetSeconds.load();
    int64_t unixSeconds = (utcTicks - kUnixEpochTicks) / kTicksPerSecond;
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // If the conversion fails, local time falls back to equal UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff);
}

void Clock::SetFixedUtcTicks(int64_t utcTicks) {
    // Value first, flag second: a thread that sees the flag set then also sees the new value.
    fixedUtcTicks.store(utcTicks);
    isFixedTime.store(true);
}

void Clock::AdvanceSeconds(double seconds) {
    // A running clock is first frozen at its current instant, so the move is exact.
    if (!isFixedTime.load()) SetFixedUtcTicks(UtcNowTicks());
    // Rounded to a whole tick: 0.5 s adds 5'000'000. A negative argument moves the clock back.
    fixedUtcTicks.fetch_add(static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
}

void Clock::SetFixedLocalOffsetSeconds(int64_t offsetSeconds) {
    fixedOffsetSeconds.store(offsetSeconds);
    isFixedOffset.store(true);
}

void Clock::SetSystemOffsetTicks(int64_t offsetTicks) { systemOffsetTicks.store(offsetTicks); }

void Clock::UseSystemClock() {
    systemOffsetTicks.store(0);
    isFixedTime.store(false);
    isFixedOffset.store(false);
}
