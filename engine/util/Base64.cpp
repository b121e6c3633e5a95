#include "engine/util/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace {
bool IsAlphabet(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

std::string Base64::Encode(const std::string& bytes) {
    if (bytes.empty()) return {};
    // EVP_EncodeBlock takes int lengths; encode large inputs in whole 3-byte groups.
    constexpr size_t kChunk = 3 * 1024 * 1024;
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t pos = 0; pos < bytes.size(); pos += kChunk) {
        size_t n = std::min(kChunk, bytes.size() - pos);
        std::string block((n + 2) / 3 * 4 + 1, '\0');
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(block.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data() + pos), static_cast<int>(n));
        out.append(block.data(), static_cast<size_t>(written));
    }
    return out;
}

std::optional<std::string> Base64::Decode(const std::string& text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    // EVP_DecodeBlock skips leading whitespace and accepts '=' anywhere it can, so check the form
    // here: alphabet characters, then at most two '=' at the very end.
    size_t padding = 0;
    if (text[text.size() - 1] == '=') ++padding;
    if (text[text.size() - 2] == '=') ++padding;
    if (padding == 1 && text[text.size() - 2] == '=') return std::nullopt;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(static_cast<unsigned char>(text[i]))) return std::nullopt;
    }
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The decoded length counts the padding as zero bytes.
    size_t length = static_cast<size_t>(n);
    if (length < padding) return std::nullopt;
    out.resize(length - padding);
    return out;
}
