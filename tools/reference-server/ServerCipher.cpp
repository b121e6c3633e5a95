#include "ServerCipher.h"

#include <memory>
#include <vector>

#include <openssl/evp.h>

namespace {
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Run(bool isEncrypt, const std::string& input, const std::string& key,
                               const std::string& iv) {
    if (key.size() != 32 || iv.size() != 16) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes, isEncrypt ? 1 : 0) != 1)
        return std::nullopt;
    std::vector<unsigned char> output(input.size() + 32);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(output.data()), static_cast<size_t>(written + last));
}
}  // namespace

std::optional<std::string> ServerCipher::Encrypt(const std::string& plain, const std::string& key,
                                                 const std::string& iv) {
    std::optional<std::string> cipher = Run(true, plain, key, iv);
    if (!cipher) return std::nullopt;
    std::string text(4 * ((cipher->size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(cipher->data()), static_cast<int>(cipher->size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> ServerCipher::Decrypt(const std::string& text, const std::string& key,
                                                 const std::string& iv) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string cipher(text.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // DecodeBlock keeps the bytes the padding stands for: drop them.
    size_t padding = 0;
    if (text.ends_with("==")) padding = 2;
    else if (text.ends_with("=")) padding = 1;
    cipher.resize(static_cast<size_t>(length) - padding);
    return Run(false, cipher, key, iv);
}
