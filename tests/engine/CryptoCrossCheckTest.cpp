// Our AES-256-CBC, MD5 and Base64 against OpenSSL's on random inputs, including the inputs each
// must reject. Only the tests link OpenSSL; the game carries its own implementations.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/util/Aes.h"
#include "engine/util/Base64.h"
#include "engine/util/Md5.h"

namespace {
std::string RandomBytes(std::mt19937& rng, size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

std::optional<std::string> OpenSslCbc(bool encrypt, const std::string& input, const std::string& key,
                                      const std::string& iv) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_cbc(), k, v, encrypt ? 1 : 0, nullptr) != 1) return std::nullopt;
    std::string out(input.size() + 16, '\0');
    int n = 0;
    int last = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), o + n, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(n + last));
    return out;
}

// The form check the OpenSSL-based decoder made, with EVP_DecodeBlock doing the decoding.
std::optional<std::string> OpenSslBase64Decode(const std::string& text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = (text.back() == '=') + (text[text.size() - 2] == '=' && text.back() == '=');
    for (size_t i = 0; i < text.size() - padding; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '/') return std::nullopt;
    }
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) < padding) return std::nullopt;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

TEST(CryptoCrossCheck, AesMatchesOpenSslBothWays) {
    std::mt19937 rng(20270104);
    for (int round = 0; round < 400; ++round) {
        const std::string key = RandomBytes(rng, 32);
        const std::string iv = RandomBytes(rng, 16);
        const size_t length = round < 100 ? static_cast<size_t>(round) : rng() % 5000;
        const std::string plain = RandomBytes(rng, length);
        auto ours = Aes::EncryptCbc(plain, key, iv);
        auto theirs = OpenSslCbc(true, plain, key, iv);
        ASSERT_TRUE(ours && theirs);
        ASSERT_EQ(*ours, *theirs) << "length " << length;
        ASSERT_EQ(Aes::DecryptCbc(*theirs, key, iv), plain);
        // Damaged or foreign text: both reject it, or both give the same bytes.
        std::string damaged = *theirs;
        damaged[rng() % damaged.size()] ^= static_cast<char>(1 + rng() % 255);
        ASSERT_EQ(Aes::DecryptCbc(damaged, key, iv), OpenSslCbc(false, damaged, key, iv));
        const std::string noise = RandomBytes(rng, 16 * (1 + rng() % 4));
        ASSERT_EQ(Aes::DecryptCbc(noise, key, iv), OpenSslCbc(false, noise, key, iv));
    }
    // Texts whose last block is decrypted into each possible padding byte, valid or not.
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    int accepted = 0;
    for (int last = 0; last < 256; ++last) {
        std::string plainBlock(16, static_cast<char>(last));
        plainBlock[0] = 'x';
        // A raw block that decrypts to plainBlock: encrypt it alone (its padding block is dropped).
        const std::string cipher = OpenSslCbc(true, plainBlock, key, iv)->substr(0, 16);
        auto ours = Aes::DecryptCbc(cipher, key, iv);
        ASSERT_EQ(ours, OpenSslCbc(false, cipher, key, iv)) << "last byte " << last;
        accepted += ours.has_value();
    }
    EXPECT_EQ(accepted, 15);  // 0x01..0x0f; 0x10 would need the first byte to be 0x10 too
}

TEST(CryptoCrossCheck, Md5MatchesOpenSsl) {
    std::mt19937 rng(1321);
    for (size_t length = 0; length < 300; ++length) {
        const std::string bytes = RandomBytes(rng, length);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        ASSERT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr), 1);
        ASSERT_EQ(Md5::Digest(bytes), std::string(reinterpret_cast<char*>(digest), n)) << "length " << length;
    }
}

TEST(CryptoCrossCheck, Base64MatchesOpenSsl) {
    std::mt19937 rng(4648);
    for (size_t length = 0; length < 200; ++length) {
        const std::string bytes = RandomBytes(rng, length);
        std::string theirs((length + 2) / 3 * 4 + 1, '\0');
        int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(theirs.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(length));
        theirs.resize(static_cast<size_t>(n));
        ASSERT_EQ(Base64::Encode(bytes), theirs);
        ASSERT_EQ(Base64::Decode(theirs), bytes);
    }
    // Texts near the valid form: the alphabet, padding in every place, and a few foreign bytes.
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    int valid = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text(4 * (1 + rng() % 3) - (rng() % 8 == 0 ? 1 : 0), '\0');
        for (char& c : text) c = kChars[rng() % 64];
        if (rng() % 2) text.back() = '=';
        if (rng() % 3 == 0) text[text.size() - 2] = '=';
        if (rng() % 10 == 0) text[rng() % text.size()] = "= \n\t-_.\0\x80"[rng() % 9];
        auto ours = Base64::Decode(text);
        ASSERT_EQ(ours, OpenSslBase64Decode(text)) << '"' << text << '"';
        valid += ours.has_value();
    }
    EXPECT_GT(valid, 5000);
}
}  // namespace
