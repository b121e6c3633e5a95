// Date-time, clock, Base64, AES, MD5 and the shared random generator.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "engine/util/Aes.h"
#include "engine/util/Base64.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/Md5.h"
#include "engine/util/Random.h"

namespace {
std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The loop variable must be unsigned: a byte such as 0xf5 held in a signed char would shift to a
// negative index. Here it gives 15 and 5, hence "f5".
std::string ToHex(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s);
}

// Clock is set through static calls, so a fixed time would leak into later tests of the same
// process. TearDown runs even when an ASSERT ends the test early.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::UseSystemClock(); }
};
}  // namespace

TEST(DateTimeTest, TicksCountFromYearOneAndUnixEpoch) {
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).GetTicks(), 0);
    // 1970-01-01 is 719162 days after 0001-01-01.
    DateTime epoch = DateTime::FromParts(1970, 1, 1, 0, 0, 0, DateTime::Kind::Utc);
    EXPECT_EQ(epoch.GetTicks(), 719'162LL * TimeSpan::kTicksPerDay);
    EXPECT_EQ(epoch.ToUnixSeconds(), 0);
    DateTime t = DateTime::FromUnixSeconds(1'700'000'000);  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(t.ToString(), "2023/11/14 22:13:20");
    EXPECT_EQ(t.GetKind(), DateTime::Kind::Utc);
    EXPECT_EQ(t.ToUnixSeconds(), 1'700'000'000);
    EXPECT_EQ(t.GetDayOfWeek(), 2);  // a Tuesday
    // The leap day makes 2024 end on day 366, while 2023/03/01 is 31 + 28 + 1 = 60. The count
    // starts at 1.
    EXPECT_EQ(Local(2024, 12, 31).GetDayOfYear(), 366);
    EXPECT_EQ(Local(2023, 3, 1).GetDayOfYear(), 60);
}

TEST(DateTimeTest, TextFormRoundTripsAndRejectsOtherForms) {
    DateTime t = Local(2026, 2, 3, 4, 5, 6);
    EXPECT_EQ(t.ToString(), "2026/02/03 04:05:06");
    auto parsed = DateTime::Parse("2026/02/03 04:05:06");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, t);
    EXPECT_EQ(parsed->GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(DateTime::Parse("0001/01/01 00:00:00")->GetTicks(), 0);
    EXPECT_EQ(DateTime::Parse("9999/12/31 23:59:59")->ToString(), "9999/12/31 23:59:59");
    EXPECT_EQ(DateTime::Parse("2024/02/29 12:00:00")->GetDay(), 29);

    for (const char* bad : {"", "2026/02/03", "2026-02-03 04:05:06", "2026/2/3 04:05:06", "2026/02/03 04:05:06 ",
                            " 2026/02/03 04:05:06", "2026/13/01 00:00:00", "2026/00/10 00:00:00", "2023/02/29 00:00:00",
                            "2026/04/31 00:00:00", "2026/01/01 24:00:00", "2026/01/01 00:60:00", "2026/01/01 00:00:60",
                            "0000/01/01 00:00:00", "2026/01/0a 00:00:00"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(DateTimeTest, CalendarArithmeticClampsMonthEnds) {
    struct Case {
        DateTime from;
        int months;
        const char* expected;
    };
    const Case cases[] = {
        {Local(2024, 1, 31, 10, 30), 1, "2024/02/29 10:30:00"},  // leap February
        {Local(2023, 1, 31), 1, "2023/02/28 00:00:00"},
        {Local(2024, 3, 31), -1, "2024/02/29 00:00:00"},
        {Local(2024, 5, 31), 1, "2024/06/30 00:00:00"},
        {Local(2024, 11, 15), 2, "2025/01/15 00:00:00"},  // across the year
        {Local(2024, 1, 15), -13, "2022/12/15 00:00:00"},
        {Local(2024, 8, 31), 0, "2024/08/31 00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from.AddMonths(c.months).ToString(), c.expected) << c.from.ToString();

    EXPECT_EQ(Local(2024, 2, 29).AddYears(1).ToString(), "2025/02/28 00:00:00");
    EXPECT_EQ(Local(2024, 2, 29).AddYears(4).ToString(), "2028/02/29 00:00:00");
    EXPECT_EQ(Local(2023, 12, 31, 23, 59, 59).AddSeconds(1).ToString(), "2024/01/01 00:00:00");
    EXPECT_EQ(Local(2024, 2, 28, 12).AddDays(1).ToString(), "2024/02/29 12:00:00");
    EXPECT_EQ(Local(2100, 2, 28).AddDays(1).ToString(), "2100/03/01 00:00:00");  // not a leap year
    EXPECT_EQ(Local(2000, 2, 28).AddDays(1).ToString(), "2000/02/29 00:00:00");  // a leap year
    EXPECT_EQ(Local(2024, 3, 1).AddMinutes(-1).ToString(), "2024/02/29 23:59:00");
    EXPECT_EQ(Local(2024, 3, 1, 6, 7, 8).GetDate().ToString(), "2024/03/01 00:00:00");

    TimeSpan span = Local(2024, 3, 1) - Local(2024, 2, 1);
    EXPECT_DOUBLE_EQ(span.GetTotalDays(), 29.0);
    EXPECT_EQ(TimeSpan::FromSeconds(0.7).GetTicks(), 7'000'000);  // rounded, not truncated
    EXPECT_EQ(TimeSpan::FromMinutes(-1.5).GetTicks(), -900'000'000);
}

// The local time is the fixed UTC time plus the offset: 23:30 plus nine hours is 08:30 on the next
// day, here also in the next year. Today must therefore take its date from local time, not from
// UTC.
TEST_F(ClockTest, FixedClockDrivesNowAndLocalOffset) {
    Clock::SetFixedUtcTicks(DateTime::FromParts(2026, 12, 31, 23, 30, 0, DateTime::Kind::Utc).GetTicks());
    Clock::SetFixedLocalOffsetSeconds(9 * 3600);
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2026/12/31 23:30:00");
    EXPECT_EQ(DateTime::UtcNow().GetKind(), DateTime::Kind::Utc);
    EXPECT_EQ(DateTime::Now().ToString(), "2027/01/01 08:30:00");
    EXPECT_EQ(DateTime::Now().GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(DateTime::Today().ToString(), "2027/01/01 00:00:00");
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());

    Clock::AdvanceSeconds(90);
    EXPECT_EQ(DateTime::Now().ToString(), "2027/01/01 08:31:30");
    // Only the offset changes; the 90 seconds already added stay. 23:31:30 UTC less five hours is
    // 18:31:30, back in the old year.
    Clock::SetFixedLocalOffsetSeconds(-5 * 3600);
    EXPECT_EQ(DateTime::Now().ToString(), "2026/12/31 18:31:30");
}

TEST_F(ClockTest, SystemClockIsNearTheRealTime) {
    Clock::UseSystemClock();
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // The two clocks are read at different moments and in whole seconds, so a second may tick over
    // in between.
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().ToUnixSeconds()), static_cast<double>(now), 2.0);
}

TEST(Base64Test, PublishedVectorsRoundTrip) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, plain);
    }
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    bytes += std::string("\0\0\xff", 3);
    EXPECT_EQ(*Base64::Decode(Base64::Encode(bytes)), bytes);
    EXPECT_EQ(Base64::Encode("\xfb\xff"), "+/8=");
}

TEST(Base64Test, InvalidTextFails) {
    for (const char* bad : {"Zg=", "Zg", "Zm9v!A==", "Z===", "=Zg=", "Zg=a", "Zm 9v", " Zm9v", "Zm9v\n", "Zm9-",
                            "Zg==Zm9v", "====", "Zm9v===="}) {
        EXPECT_FALSE(Base64::Decode(bad)) << '"' << bad << '"';
    }
}

TEST(AesTest, PublishedVectors) {
    // FIPS-197 appendix C.3 (one block: CBC from a zero vector is the plain cipher).
    {
        const std::string key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
        auto cipher = Aes::EncryptCbc(FromHex("00112233445566778899aabbccddeeff"), key, std::string(16, '\0'));
        ASSERT_TRUE(cipher);
        EXPECT_EQ(ToHex(cipher->substr(0, 16)), "8ea2b7ca516745bfeafc49904b496089");
    }
    // NIST SP 800-38A F.2.5: four chained blocks; PKCS#7 adds a fifth, a block of 0x10 bytes.
    const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string nist =
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
    auto cipher = Aes::EncryptCbc(plain, key, iv);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 80u);
    EXPECT_EQ(ToHex(cipher->substr(0, 64)), nist);
    auto decrypted = Aes::DecryptCbc(*cipher, key, iv);
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(*decrypted, plain);
}

TEST(AesTest, PublishedVectorAndRoundTrip) {
    // NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt, first block.
    const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    auto cipher = Aes::EncryptCbc(plain, key, iv);
    ASSERT_TRUE(cipher);
    // One whole block gains one block of PKCS#7 padding.
    ASSERT_EQ(cipher->size(), 32u);
    // In CBC the first block depends only on the key, the IV and the first 16 plain bytes, so it
    // matches the published value although a padding block follows.
    EXPECT_EQ(ToHex(cipher->substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(*Aes::DecryptCbc(*cipher, key, iv), plain);

    // The lengths sit on both sides of a block edge. Padding adds 1 to 16 bytes, so 15 gives 16,
    // 16 gives 32 and 1000 gives 1008.
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        std::string text(length, 'x');
        auto encrypted = Aes::EncryptCbc(text, key, iv);
        ASSERT_TRUE(encrypted);
        EXPECT_EQ(encrypted->size(), (length / 16 + 1) * 16);
        EXPECT_EQ(*Aes::DecryptCbc(*encrypted, key, iv), text);
    }
}

TEST(AesTest, BadKeysLengthsAndPaddingFail) {
    const std::string key(32, 'k');
    const std::string iv(16, 'i');
    EXPECT_FALSE(Aes::EncryptCbc("abc", std::string(31, 'k'), iv));
    EXPECT_FALSE(Aes::EncryptCbc("abc", key, std::string(15, 'i')));
    // Even empty text encrypts to one full block, so empty input cannot be a valid cipher text.
    EXPECT_FALSE(Aes::DecryptCbc("", key, iv));
    EXPECT_FALSE(Aes::DecryptCbc(std::string(15, 'c'), key, iv));
    auto cipher = *Aes::EncryptCbc("secret message", key, iv);
    // The wrong key leaves garbage padding, which must fail rather than pass as text.
    std::string otherKey = key;
    otherKey[0] = 'K';
    int failures = 0;
    // Tries 26 different wrong keys; the test tolerates up to five that happen to end in valid
    // padding.
    for (char c = 'A'; c <= 'Z'; ++c) {
        otherKey[1] = c;
        failures += Aes::DecryptCbc(cipher, otherKey, iv) ? 0 : 1;
    }
    EXPECT_GT(failures, 20);  // a wrong key can end in valid padding by chance (about 1 in 256)
}

TEST(Md5Test, PublishedVectors) {
    // RFC 1321, appendix A.5.
    EXPECT_EQ(Md5::HexDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5::HexDigest("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(Md5::HexDigest("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(Md5::HexDigest("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(Md5::HexDigest("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
    EXPECT_EQ(Md5::HexDigest("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              "d174ab98d277d9f5a5611c2c9f419d9f");
    EXPECT_EQ(Md5::Digest("abc").size(), 16u);
}

TEST(RandomTest, IntRangeExcludesUpperBoundAndCoversTheRest) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = Random::Range(-2, 3);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 3);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(4, 5), 4);
    // An empty or reversed range returns its lower argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(6, 2), 6);
    // The widest span still stays inside.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(RandomTest, IntRangeIsUniform) {
    Random::Seed(99);
    int counts[10] = {};
    constexpr int kDraws = 100'000;
    // The draw is used directly as an index, so a result of 10 would write past the array.
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 10)];
    // The standard deviation is sqrt(100000 * 0.1 * 0.9), about 95.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 10, 600);  // about 6 standard deviations
}

TEST(RandomTest, FloatRangesStayBelowTheUpperBound) {
    Random::Seed(3);
    double sum = 0;
    for (int i = 0; i < 20'000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
        float r = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LT(r, 2.5f);
        // A span that is tiny against its bounds would round up to hi without the clamp.
        float tight = Random::Range(1000.0f, std::nextafter(1000.0f, 2000.0f));
        // The upper bound is the very next float after 1000, which leaves 1000 as the only value
        // in the range.
        ASSERT_EQ(tight, 1000.0f);
    }
    // The mean of 20,000 uniform draws has a standard error of about 0.002, so 0.01 is nearly five
    // of them.
    EXPECT_NEAR(sum / 20'000, 0.5, 0.01);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SeedRepeatsTheSequence) {
    // Mixes integer and float draws, so both must repeat from the one seed. Integers below 1000
    // convert to float exactly.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Value());
        }
        return values;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
    // The mapping is our own, so these values hold with every standard library.
    Random::Seed(1);
    // The order matters: the same call gives 41 and then 99. A change to the generator or to its
    // mapping onto ranges would show up here.
    EXPECT_EQ(Random::Range(0, 100), 41);
    EXPECT_EQ(Random::Range(0, 100), 99);
}
