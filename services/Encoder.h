#pragma once
// Text encryption for the web protocol and an MD5 digest. AES-256-CBC with PKCS#7 padding: the
// key is the bytes of a 32-character text and the initialisation vector those of a 16-character
// text, taken as they are (not decoded from hexadecimal); the cipher text travels as Base64.
// The built-in key and vector are the settings "AesKey" and "AesIv".
// A failure (a key or vector of the wrong length, text that is not Base64 of a whole number of
// blocks, bad padding) is logged and gives an empty text.
#include <string>

class Encoder {
public:
    static constexpr const char* kKeySetting = "AesKey";
    static constexpr const char* kIvSetting = "AesIv";

    static std::string AES_encrypt(const std::string& data);
    static std::string AES_decrypt(const std::string& data);
    static std::string AES_encrypt(const std::string& data, const std::string& key, const std::string& iv);
    static std::string AES_decrypt(const std::string& data, const std::string& key, const std::string& iv);
    // 32 lower-case hexadecimal digits.
    static std::string EncodingMd5(const std::string& text);
};
