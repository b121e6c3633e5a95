#pragma once
// What every fuzz target needs once per process: a headless engine (null renderer and audio, no
// log on stderr, preferences in memory) on the repository's assets, and the shipped catalogue.
#include <cstddef>
#include <cstdint>
#include <string>

class FuzzHarness {
public:
    // Sets everything up on the first call; later calls do nothing.
    static void Init();
    static std::string ToString(const uint8_t* data, size_t size) {
        return std::string(reinterpret_cast<const char*>(data), size);
    }
};
