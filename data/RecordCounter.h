#pragma once
// Saturating arithmetic for the record's counters: a counter at its field's bound stays there
// instead of wrapping (signed overflow; a wrapped counter is negative, outside what the loader
// accepts). Every bound here lies inside the loader's accepted range.
#include <algorithm>
#include <cstdint>

namespace RecordCounter {

// The bound every 32-bit counter of the record saturates at.
inline constexpr int32_t kMax = INT32_MAX;
// Draws counted toward the guaranteed AMAZING draw: the guarantee comes at 10.
inline constexpr int32_t kMaxCumulativeGatchaCount = 10;

// value + amount, kept within [low, high] (amount may be negative: a payment).
inline int32_t Add(int32_t value, int64_t amount, int32_t low = 0, int32_t high = kMax) {
    return static_cast<int32_t>(
        std::clamp(static_cast<int64_t>(value) + amount, static_cast<int64_t>(low), static_cast<int64_t>(high)));
}

}  // namespace RecordCounter
