#pragma once
// AES-256 in CBC mode with PKCS#7 padding.
#include <optional>
#include <string>

class Aes {
public:
    // key32 must hold exactly 32 bytes and iv16 exactly 16; nullopt otherwise.
    static std::optional<std::string> EncryptCbc(const std::string& plain, const std::string& key32,
                                                 const std::string& iv16);
    // nullopt on a wrong key/IV size, a length that is not a whole number of blocks, or bad padding.
    static std::optional<std::string> DecryptCbc(const std::string& cipher, const std::string& key32,
                                                 const std::string& iv16);
};
