#pragma once
// A small seeded generator (xoshiro128**) for the simulator's games: each game and each strategy
// draws from a stream of its own, so one game's course depends on its seed alone. The mapping to
// ranges is unbiased (rejection) and Value() steps by 2^-24 like the engine's generator.
#include <cstdint>

#include "board/RandomSource.h"

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    // Here in the header so that the simulator's own calls (the strategy's draws) inline.
    uint32_t Next() {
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
    int Range(int lo, int hi) override {
        if (hi <= lo) return lo;
        const uint32_t span = static_cast<uint32_t>(hi - lo);
        // Lemire's multiply-shift; the low part below the threshold is redrawn, so no value is favoured.
        uint64_t product = static_cast<uint64_t>(Next()) * span;
        if (static_cast<uint32_t>(product) < span) [[unlikely]] {
            const uint32_t threshold = (0u - span) % span;
            while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(Next()) * span;
        }
        return lo + static_cast<int>(product >> 32);
    }
    float Value() override { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    void Values(float* valueList, int count) override;

private:
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t _state[4] = {};
};
