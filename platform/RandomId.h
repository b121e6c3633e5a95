#pragma once
// Random identifiers from the operating system's entropy source (not the game's seeded generator).
#include <string>

class RandomId {
public:
    // byteCount random bytes as lower-case hex (2 characters per byte).
    static std::string Hex(int byteCount);
};
