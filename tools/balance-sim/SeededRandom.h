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
    uint32_t Next();
    int Range(int lo, int hi) override;
    float Value() override;
    void Values(float* valueList, int count) override;

private:
    uint32_t _state[4] = {};
};
