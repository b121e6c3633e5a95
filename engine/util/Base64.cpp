#include "engine/util/Base64.h"

#include <array>
#include <cstdint>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeValues() {
    std::array<int8_t, 256> values{};
    for (auto& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}
constexpr std::array<int8_t, 256> kValues = MakeValues();
}  // namespace

std::string Base64::Encode(const std::string& bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* at = out.data();
    size_t pos = 0;
    for (; pos + 3 <= bytes.size(); pos += 3, at += 4) {
        const uint32_t v = uint32_t{in[pos]} << 16 | uint32_t{in[pos + 1]} << 8 | in[pos + 2];
        at[0] = kAlphabet[v >> 18 & 63];
        at[1] = kAlphabet[v >> 12 & 63];
        at[2] = kAlphabet[v >> 6 & 63];
        at[3] = kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - pos;
    if (rest) {
        uint32_t v = uint32_t{in[pos]} << 16;
        if (rest == 2) v |= uint32_t{in[pos + 1]} << 8;
        at[0] = kAlphabet[v >> 18 & 63];
        at[1] = kAlphabet[v >> 12 & 63];
        if (rest == 2) at[2] = kAlphabet[v >> 6 & 63];
    }
    return out;
}

std::optional<std::string> Base64::Decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Alphabet characters, then at most two '=' at the very end. Bits left over below the last
    // whole byte are ignored, as most decoders do.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        const int8_t v = kValues[static_cast<unsigned char>(text[i])];
        if (v < 0) return std::nullopt;
        bits = bits << 6 | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<char>(bits >> 16));
            out.push_back(static_cast<char>(bits >> 8));
            out.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 3) {  // one '='
        out.push_back(static_cast<char>(bits >> 10));
        out.push_back(static_cast<char>(bits >> 2));
    } else if (count == 2) {  // two '='
        out.push_back(static_cast<char>(bits >> 4));
    }
    return out;
}
