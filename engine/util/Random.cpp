#include "engine/util/Random.h"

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

uint32_t NextBits() {
    auto& g = Shared();
    std::lock_guard lock(g.mutex);
    return static_cast<uint32_t>(g.engine());
}
}  // namespace

void Random::Seed(uint32_t seed) {
    auto& g = Shared();
    std::lock_guard lock(g.mutex);
    g.engine.seed(seed);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Multiply-and-reject (Lemire): unbiased for any span up to 2^32 - 1.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    uint64_t product = static_cast<uint64_t>(NextBits()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextBits()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly: 0 .. 1 - 2^-24.
    return static_cast<float>(NextBits() >> 8) * (1.0f / 16'777'216.0f);
}

float Random::Range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    float r = lo + (hi - lo) * Value();
    // lo + span * v can round up to hi when the span is wide against lo.
    if (r >= hi) r = std::nextafter(hi, lo);
    return r < lo ? lo : r;
}
