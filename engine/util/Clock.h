#pragma once
// The clock for local and UTC now. The system clock by default; tests fix it or move it.
#include <cstdint>

class Clock {
public:
    // UTC now as 100 ns ticks since 0001-01-01.
    static int64_t UtcNowTicks();
    // Offset of local time from UTC in seconds at the given UTC instant (ticks).
    static int64_t LocalOffsetSeconds(int64_t utcTicks);

    // Test controls: a fixed UTC instant and a fixed local offset.
    static void SetFixedUtcTicks(int64_t utcTicks);
    static void AdvanceSeconds(double seconds);  // moves a fixed clock forward
    static void SetFixedLocalOffsetSeconds(int64_t offsetSeconds);
    // The system clock moved by a fixed amount; it keeps running (the --date option).
    static void SetSystemOffsetTicks(int64_t offsetTicks);
    static void UseSystemClock();  // back to the real clock and zone, no offset
};
