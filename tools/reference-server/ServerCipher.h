#pragma once
// The protocol server's own AES-256-CBC with PKCS#7 padding and Base64 text, written apart from
// the game's so that a test against the server checks one implementation with the other.
#include <optional>
#include <string>

class ServerCipher {
public:
    // key: 32 bytes, iv: 16 bytes; nullopt otherwise.
    static std::optional<std::string> Encrypt(const std::string& plain, const std::string& key, const std::string& iv);
    // nullopt for text that is not Base64 of a whole number of blocks, or bad padding.
    static std::optional<std::string> Decrypt(const std::string& text, const std::string& key, const std::string& iv);
};
