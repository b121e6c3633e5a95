#pragma once
// The one shared uniform random generator, seedable for tests and replays.
#include <cstdint>

class Random {
public:
    static void Seed(uint32_t seed);
    static int Range(int lo, int hi);        // lo <= r < hi; returns lo when hi <= lo
    static float Range(float lo, float hi);  // lo <= r < hi
    static float Value();                    // 0 <= r < 1
};
