/*
 * Runs AES-256-CBC over whole strings through OpenSSL's EVP interface. Both public methods share
 * one routine and differ only in a direction flag. It checks sizes first, then initialises,
 * updates and finalises a fresh context, and a failure on the way gives nullopt instead of partial
 * output. Nothing is kept between calls.
 */
#include "engine/util/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace {
constexpr size_t kKeySize = 32;
constexpr size_t kBlockSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Run(bool encrypt, const std::string& input, const std::string& key, const std::string& iv) {
    if (key.size() != kKeySize || iv.size() != kBlockSize) return std::nullopt;
    // EVP takes int lengths, and output can exceed input by up to one block, so a block of
    // headroom is kept below INT_MAX.
    if (input.size() > static_cast<size_t>(INT_MAX) - kBlockSize) return std::nullopt;
    if (!encrypt && (input.empty() || input.size() % kBlockSize != 0)) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_cbc(), keyBytes, ivBytes, encrypt ? 1 : 0, nullptr) != 1) {
        return std::nullopt;
    }
    // Room for the padding, which adds 1 to 16 bytes: 20 bytes of plaintext become 32, and 16 also
    // become 32. The final resize trims what was not used.
    std::string out(input.size() + kBlockSize, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    // On decryption this is where bad padding shows.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + finalWritten));
    return out;
}
}  // namespace

std::optional<std::string> Aes::EncryptCbc(const std::string& plain, const std::string& key32, const std::string& iv16) {
    return Run(true, plain, key32, iv16);
}

std::optional<std::string> Aes::DecryptCbc(const std::string& cipher, const std::string& key32, const std::string& iv16) {
    return Run(false, cipher, key32, iv16);
}
