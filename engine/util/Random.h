#pragma once
// The one shared uniform random generator, seedable for tests and replays. The mapping from the
// generator's output to ranges is our own (not the standard library's distributions), so a seed
// gives the same numbers with every compiler and on every platform.
#include <cstdint>

class Random {
public:
    static void Seed(uint32_t seed);
    static int Range(int lo, int hi);        // lo <= r < hi, every value equally likely; lo when hi <= lo
    static float Range(float lo, float hi);  // lo <= r < hi; lo when hi <= lo
    static float Value();                    // 0 <= r < 1, in steps of 2^-24
};
