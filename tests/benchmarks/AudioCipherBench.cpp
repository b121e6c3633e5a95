// Decoding the game's sounds (a music track and an effect, in the slices the web build decodes
// them in: audio seconds per second), and the protocol's ciphers on a message of a typical size.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/util/Aes.h"
#include "engine/util/Base64.h"
#include "engine/util/Md5.h"
#include "tests/support/TestAssets.h"

namespace {
std::vector<unsigned char> ReadAsset(const std::string& path) {
    std::ifstream in(TestAssets::GetRoot() + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DecodeWhole(benchmark::State& state, const char* path) {
    const std::vector<unsigned char> bytes = ReadAsset(path);
    std::vector<float> slice(8192);
    double seconds = 0;
    for (auto _ : state) {
        AudioDecoder decoder;
        std::string error;
        if (!decoder.Open(bytes.data(), bytes.size(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        float* out = slice.data();
        while (decoder.Read(&out, slice.size()) > 0) {}
        seconds += static_cast<double>(decoder.GetFrameCount()) / decoder.GetSampleRate();
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(DecodeWhole, GameBgm, "Audio/Bgm/GameBgm.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeWhole, Match_0, "Audio/Sfx/Match_0.ogg")->Unit(benchmark::kMicrosecond);

const std::string kKey(32, 'k');
const std::string kIv(16, 'i');
const std::string kMessage(2048, 'm');

void AesEncryptAndBase64(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Base64::Encode(*Aes::EncryptCbc(kMessage, kKey, kIv)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMessage.size()));
}
BENCHMARK(AesEncryptAndBase64);

void Base64AndAesDecrypt(benchmark::State& state) {
    const std::string text = Base64::Encode(*Aes::EncryptCbc(kMessage, kKey, kIv));
    for (auto _ : state) benchmark::DoNotOptimize(Aes::DecryptCbc(*Base64::Decode(text), kKey, kIv));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMessage.size()));
}
BENCHMARK(Base64AndAesDecrypt);

void Md5Digest(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Md5::HexDigest(kMessage));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMessage.size()));
}
BENCHMARK(Md5Digest);
}  // namespace
