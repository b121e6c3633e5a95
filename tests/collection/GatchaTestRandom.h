#pragma once
// Generators for the lottery tests: a seeded one (the standard Mersenne twister, so a seed gives
// the same draws everywhere) and one that answers every pick with the same value, kept in range.
#include <algorithm>
#include <cstdint>
#include <random>

#include "board/RandomSource.h"

namespace gatchatest {

class SeededSource final : public RandomSource {
public:
    explicit SeededSource(uint32_t seed) : _engine(seed) {}
    int Range(int lo, int hi) override {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi - 1)(_engine);
    }
    float Value() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_engine); }

private:
    std::mt19937 _engine;
};

// Every Range(lo, hi) gives value clamped into lo .. hi - 1.
class FixedSource final : public RandomSource {
public:
    explicit FixedSource(int value) : _value(value) {}
    int Range(int lo, int hi) override { return hi <= lo ? lo : std::clamp(_value, lo, hi - 1); }
    float Value() override { return 0; }
    void Set(int value) { _value = value; }

private:
    int _value;
};

}  // namespace gatchatest
