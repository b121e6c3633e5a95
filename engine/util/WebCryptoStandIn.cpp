// STAND-IN for the web build until Base64, MD5 and AES no longer need OpenSSL: Base64 in plain
// code (the saved records are Base64 text), MD5 and AES refuse with a log line, so the web
// protocol's signed and encrypted calls fail cleanly instead of sending wrong bytes.
#include <cstdint>

#include "engine/util/Aes.h"
#include "engine/util/Base64.h"
#include "engine/util/Log.h"
#include "engine/util/Md5.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64::Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text[text.size() - 1] == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    if (padding == 1 && text.size() >= 2 && text[text.size() - 2] == '=') return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            const size_t at = i + k;
            const bool isPad = at >= text.size() - padding;
            const int v = isPad ? 0 : ValueOf(static_cast<unsigned char>(text[at]));
            if (v < 0) return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(v);
        }
        const size_t keep = i + 4 == text.size() ? 3 - padding : 3;
        for (size_t k = 0; k < keep; ++k) out += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
    }
    return out;
}

std::string Md5::Digest(const std::string&) {
    Log::Error("CRYPTO: MD5 is not available in this web build yet; the digest is empty");
    return {};
}

std::string Md5::HexDigest(const std::string&) {
    Log::Error("CRYPTO: MD5 is not available in this web build yet; the digest is empty");
    return {};
}

std::optional<std::string> Aes::EncryptCbc(const std::string&, const std::string&, const std::string&) {
    Log::Error("CRYPTO: AES is not available in this web build yet; nothing is encrypted");
    return std::nullopt;
}

std::optional<std::string> Aes::DecryptCbc(const std::string&, const std::string&, const std::string&) {
    Log::Error("CRYPTO: AES is not available in this web build yet; nothing is decrypted");
    return std::nullopt;
}
