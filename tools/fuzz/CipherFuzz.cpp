// Base64 and AES-256-CBC on any text, as the web protocol's replies reach them: decoding refuses
// or succeeds without crashing, and whatever decodes or decrypts comes back through the other way.
#include <cstdlib>
#include <string>

#include "engine/util/Aes.h"
#include "engine/util/Base64.h"
#include "tools/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzHarness::ToString(data, size);
    const std::string key = "0123456789abcdef0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    if (auto bytes = Base64::Decode(text)) {
        if (bytes->size() != text.size() / 4 * 3 - (text.size() - text.find_last_not_of('=') - 1)) std::abort();
        if (Base64::Decode(Base64::Encode(*bytes)) != bytes) std::abort();
        if (auto plain = Aes::DecryptCbc(*bytes, key, iv)) {
            if (Aes::DecryptCbc(*Aes::EncryptCbc(*plain, key, iv), key, iv) != plain) std::abort();
        }
    }
    auto cipher = Aes::EncryptCbc(text, key, iv);
    if (!cipher || cipher->size() != (text.size() / 16 + 1) * 16 || Aes::DecryptCbc(*cipher, key, iv) != text)
        std::abort();
    return 0;
}
