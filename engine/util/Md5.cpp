/*
 * Hashes bytes with OpenSSL's one-shot EVP call and spells the result in hex; if the hash call
 * fails, both forms come back as an empty string.
 */
#include "engine/util/Md5.h"

#include <openssl/evp.h>

std::string Md5::Digest(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Md5::HexDigest(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string raw = Digest(bytes);
    std::string hex;
    hex.reserve(raw.size() * 2);
    for (unsigned char c : raw) {
        // High nibble first: 0xa7 becomes "a7".
        hex.push_back(kHex[c >> 4]);
        hex.push_back(kHex[c & 0x0f]);
    }
    return hex;
}
