#include "tools/balance-sim/SeededRandom.h"

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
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

void SeededRandom::Values(float* valueList, int count) {
    for (int k = 0; k < count; ++k) valueList[k] = SeededRandom::Value();
}
