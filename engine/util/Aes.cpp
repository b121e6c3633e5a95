#include "engine/util/Aes.h"

#include <array>
#include <cstdint>
#include <cstring>

// FIPS-197 AES with a 256-bit key, byte-oriented: the S-boxes are worked out at compile time
// from their definition (inverse in GF(2^8), then the affine map), so no table is typed in.
namespace {
constexpr size_t kKeySize = 32;
constexpr size_t kBlockSize = 16;
constexpr int kRounds = 14;

using Block = std::array<uint8_t, kBlockSize>;
using RoundKeys = std::array<uint8_t, kBlockSize*(kRounds + 1)>;

constexpr uint8_t Xtime(uint8_t x) { return static_cast<uint8_t>(x << 1 ^ (x & 0x80 ? 0x1b : 0)); }

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return product;
}

constexpr uint8_t Rotl8(uint8_t x, int n) { return static_cast<uint8_t>(x << n | x >> (8 - n)); }

struct Boxes {
    std::array<uint8_t, 256> forward{};
    std::array<uint8_t, 256> inverse{};
};

constexpr Boxes MakeBoxes() {
    // Powers of the generator 3 give every non-zero element; the inverse of 3^i is 3^(255-i).
    std::array<uint8_t, 255> power{};
    std::array<uint8_t, 256> log{};
    uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
        power[static_cast<size_t>(i)] = p;
        log[p] = static_cast<uint8_t>(i);
        p = static_cast<uint8_t>(p ^ Xtime(p));
    }
    Boxes boxes;
    for (int x = 0; x < 256; ++x) {
        const uint8_t inv = x == 0 ? 0 : power[static_cast<size_t>((255 - log[static_cast<size_t>(x)]) % 255)];
        const uint8_t s =
            static_cast<uint8_t>(inv ^ Rotl8(inv, 1) ^ Rotl8(inv, 2) ^ Rotl8(inv, 3) ^ Rotl8(inv, 4) ^ 0x63);
        boxes.forward[static_cast<size_t>(x)] = s;
        boxes.inverse[s] = static_cast<uint8_t>(x);
    }
    return boxes;
}

constexpr Boxes kBoxes = MakeBoxes();

// Products by the inverse MixColumns coefficients, for decryption.
struct InverseMix {
    std::array<uint8_t, 256> by9{}, by11{}, by13{}, by14{};
};

constexpr InverseMix MakeInverseMix() {
    InverseMix t;
    for (int x = 0; x < 256; ++x) {
        const auto b = static_cast<uint8_t>(x);
        t.by9[b] = Mul(b, 9);
        t.by11[b] = Mul(b, 11);
        t.by13[b] = Mul(b, 13);
        t.by14[b] = Mul(b, 14);
    }
    return t;
}

constexpr InverseMix kInverseMix = MakeInverseMix();
static_assert(kBoxes.forward[0x00] == 0x63 && kBoxes.forward[0x53] == 0xed && kBoxes.inverse[0x63] == 0x00);

RoundKeys ExpandKey(const uint8_t* key) {
    RoundKeys w{};
    std::memcpy(w.data(), key, kKeySize);
    uint8_t rcon = 1;
    for (size_t i = kKeySize; i < w.size(); i += 4) {
        uint8_t t[4] = {w[i - 4], w[i - 3], w[i - 2], w[i - 1]};
        if (i % kKeySize == 0) {
            const uint8_t first = t[0];
            t[0] = static_cast<uint8_t>(kBoxes.forward[t[1]] ^ rcon);
            t[1] = kBoxes.forward[t[2]];
            t[2] = kBoxes.forward[t[3]];
            t[3] = kBoxes.forward[first];
            rcon = Xtime(rcon);
        } else if (i % kKeySize == 16) {
            for (uint8_t& b : t) b = kBoxes.forward[b];
        }
        for (size_t k = 0; k < 4; ++k) w[i + k] = static_cast<uint8_t>(w[i + k - kKeySize] ^ t[k]);
    }
    return w;
}

void AddRoundKey(Block& s, const RoundKeys& w, int round) {
    for (size_t i = 0; i < kBlockSize; ++i) s[i] ^= w[static_cast<size_t>(round) * kBlockSize + i];
}

// The state is column-major, as in FIPS-197: byte 4c + r is row r of column c.
void EncryptBlock(Block& s, const RoundKeys& w) {
    AddRoundKey(s, w, 0);
    for (int round = 1; round <= kRounds; ++round) {
        Block t;
        for (size_t c = 0; c < 4; ++c)
            for (size_t r = 0; r < 4; ++r)
                t[4 * c + r] = kBoxes.forward[s[4 * ((c + r) % 4) + r]];  // SubBytes, ShiftRows
        if (round != kRounds) {
            for (size_t c = 0; c < 4; ++c) {
                const uint8_t* a = &t[4 * c];
                const uint8_t all = static_cast<uint8_t>(a[0] ^ a[1] ^ a[2] ^ a[3]);
                uint8_t m[4];
                for (size_t r = 0; r < 4; ++r)
                    m[r] = static_cast<uint8_t>(a[r] ^ all ^ Xtime(static_cast<uint8_t>(a[r] ^ a[(r + 1) % 4])));
                std::memcpy(&t[4 * c], m, 4);
            }
        }
        s = t;
        AddRoundKey(s, w, round);
    }
}

void DecryptBlock(Block& s, const RoundKeys& w) {
    AddRoundKey(s, w, kRounds);
    for (int round = kRounds - 1; round >= 0; --round) {
        Block t;
        for (size_t c = 0; c < 4; ++c)
            for (size_t r = 0; r < 4; ++r)
                t[4 * ((c + r) % 4) + r] = kBoxes.inverse[s[4 * c + r]];  // inverse ShiftRows, SubBytes
        s = t;
        AddRoundKey(s, w, round);
        if (round == 0) break;
        for (size_t c = 0; c < 4; ++c) {
            const uint8_t* a = &s[4 * c];
            uint8_t m[4];
            for (size_t r = 0; r < 4; ++r) {
                m[r] = static_cast<uint8_t>(kInverseMix.by14[a[r]] ^ kInverseMix.by11[a[(r + 1) % 4]] ^
                                            kInverseMix.by13[a[(r + 2) % 4]] ^ kInverseMix.by9[a[(r + 3) % 4]]);
            }
            std::memcpy(&s[4 * c], m, 4);
        }
    }
}

bool ValidSizes(const std::string& key, const std::string& iv) {
    return key.size() == kKeySize && iv.size() == kBlockSize;
}
}  // namespace

std::optional<std::string> Aes::EncryptCbc(const std::string& plain, const std::string& key32,
                                           const std::string& iv16) {
    if (!ValidSizes(key32, iv16)) return std::nullopt;
    const RoundKeys w = ExpandKey(reinterpret_cast<const uint8_t*>(key32.data()));
    // PKCS#7: 1 to 16 bytes, each holding the count; a whole last block gains a block of 16.
    const size_t pad = kBlockSize - plain.size() % kBlockSize;
    std::string out = plain;
    out.append(pad, static_cast<char>(pad));
    Block chain;
    std::memcpy(chain.data(), iv16.data(), kBlockSize);
    for (size_t pos = 0; pos < out.size(); pos += kBlockSize) {
        for (size_t i = 0; i < kBlockSize; ++i) chain[i] ^= static_cast<uint8_t>(out[pos + i]);
        EncryptBlock(chain, w);
        std::memcpy(out.data() + pos, chain.data(), kBlockSize);
    }
    return out;
}

std::optional<std::string> Aes::DecryptCbc(const std::string& cipher, const std::string& key32,
                                           const std::string& iv16) {
    if (!ValidSizes(key32, iv16)) return std::nullopt;
    if (cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
    const RoundKeys w = ExpandKey(reinterpret_cast<const uint8_t*>(key32.data()));
    std::string out(cipher.size(), '\0');
    Block previous;
    std::memcpy(previous.data(), iv16.data(), kBlockSize);
    for (size_t pos = 0; pos < cipher.size(); pos += kBlockSize) {
        Block block;
        std::memcpy(block.data(), cipher.data() + pos, kBlockSize);
        Block plainBlock = block;
        DecryptBlock(plainBlock, w);
        for (size_t i = 0; i < kBlockSize; ++i) out[pos + i] = static_cast<char>(plainBlock[i] ^ previous[i]);
        previous = block;
    }
    // Bad padding (a wrong key or damaged text, mostly): the count must be 1..16 and repeated.
    const size_t pad = static_cast<uint8_t>(out.back());
    if (pad == 0 || pad > kBlockSize) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (static_cast<uint8_t>(out[i]) != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}
