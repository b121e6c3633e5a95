/*
 * Holds four 32-bit words of state that Seed fills and Next advances; Range and Value take their
 * bits from Next. The same seed gives the same numbers only if the calls come in the same order,
 * since Range may draw more than once.
 */
#include "tools/balance-sim/SeededRandom.h"

namespace {
// x is advanced in place, which is why two calls in a row in Seed give different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 31; at 0 the right shift would be by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void SeededRandom::Seed(uint64_t seed) {
    // SplitMix spreads any seed (0 included) over a state that is never all zero.
    const uint64_t a = SplitMix(seed), b = SplitMix(seed);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    // From an all-zero state Next would return 0 forever.
    _state[3] = static_cast<uint32_t>(b >> 32) | 1u;
}

uint32_t SeededRandom::Next() {
    const uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

int SeededRandom::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint32_t span = static_cast<uint32_t>(hi - lo);
    // Lemire's multiply-shift; the low part below the threshold is redrawn, so no value is favoured.
    uint64_t product = static_cast<uint64_t>(Next()) * span;
    // The threshold is 2^32 mod span and so below span; a low part of span or more skips the slow
    // remainder. For span 6 the threshold is 4.
    if (static_cast<uint32_t>(product) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(Next()) * span;
    }
    return lo + static_cast<int>(product >> 32);
}

// 24 bits fit a float exactly, so the result stays below 1.
float SeededRandom::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

void SeededRandom::Values(float* valueList, int count) {
    for (int k = 0; k < count; ++k) valueList[k] = SeededRandom::Value();
}
