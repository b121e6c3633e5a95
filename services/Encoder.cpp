#include "services/Encoder.h"

#include "engine/io/Settings.h"
#include "engine/util/Aes.h"
#include "engine/util/Base64.h"
#include "engine/util/Log.h"
#include "engine/util/Md5.h"

std::string Encoder::AES_encrypt(const std::string& data) {
    return AES_encrypt(data, Settings::GetString(kKeySetting), Settings::GetString(kIvSetting));
}

std::string Encoder::AES_decrypt(const std::string& data) {
    return AES_decrypt(data, Settings::GetString(kKeySetting), Settings::GetString(kIvSetting));
}

std::string Encoder::AES_encrypt(const std::string& data, const std::string& key, const std::string& iv) {
    std::optional<std::string> cipher = Aes::EncryptCbc(data, key, iv);
    if (!cipher) {
        Log::Error("ENCODER: cannot encrypt: the key must be 32 bytes and the vector 16 (they are " +
                   std::to_string(key.size()) + " and " + std::to_string(iv.size()) + ")");
        return {};
    }
    return Base64::Encode(*cipher);
}

std::string Encoder::AES_decrypt(const std::string& data, const std::string& key, const std::string& iv) {
    std::optional<std::string> cipher = Base64::Decode(data);
    if (!cipher) {
        Log::Error("ENCODER: cannot decrypt: the text is not Base64: " + Log::Excerpt(data));
        return {};
    }
    std::optional<std::string> plain = Aes::DecryptCbc(*cipher, key, iv);
    if (!plain) {
        Log::Error("ENCODER: cannot decrypt: wrong key or vector, or damaged text: " + Log::Excerpt(data));
        return {};
    }
    return *plain;
}

std::string Encoder::EncodingMd5(const std::string& text) { return Md5::HexDigest(text); }
