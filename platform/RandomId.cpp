/*
 * Each draw from std::random_device supplies four bytes, spent low byte first; Hex(6) makes two
 * draws, drops half of the second and returns 12 characters.
 */
#include "platform/RandomId.h"

#include <random>

std::string RandomId::Hex(int byteCount) {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string text;
    text.reserve(static_cast<size_t>(byteCount) * 2);
    unsigned int bits = 0;
    int bitsLeft = 0;
    for (int i = 0; i < byteCount; ++i) {
        if (bitsLeft < 8) {
            bits = device();
            bitsLeft = 32;
        }
        unsigned int byte = bits & 0xFFu;
        bits >>= 8;
        bitsLeft -= 8;
        text += digits[byte >> 4];
        text += digits[byte & 0xFu];
    }
    return text;
}
