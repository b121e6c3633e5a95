/*
 * Draws numbers from one engine, created on first use and guarded by a mutex, so callers on all
 * threads share one sequence and a reseed restarts it for all of them.
 */
#include "engine/Random.h"

#include <cmath>
#include <mutex>
#include <random>

namespace {
struct Generator {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};
Generator& Shared() {
    static Generator generator;
    return generator;
}
}  // namespace

void Random::Seed(uint32_t seed) {
    auto& g = Shared();
    std::lock_guard lock(g.mutex);
    g.engine.seed(seed);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    auto& g = Shared();
    std::lock_guard lock(g.mutex);
    // This distribution includes both ends, hence hi - 1; the early return above keeps that from
    // falling below lo.
    return std::uniform_int_distribution<int>(lo, hi - 1)(g.engine);
}

float Random::Range(float lo, float hi) {
    // Negated so that a NaN bound also returns lo.
    if (!(hi > lo)) return lo;
    float r;
    {
        auto& g = Shared();
        std::lock_guard lock(g.mutex);
        r = std::uniform_real_distribution<float>(lo, hi)(g.engine);
    }
    // The float distribution can round up to its upper bound.
    if (r >= hi) r = std::nextafter(hi, lo);
    if (r < lo) r = lo;
    return r;
}

float Random::Value() { return Range(0.0f, 1.0f); }
