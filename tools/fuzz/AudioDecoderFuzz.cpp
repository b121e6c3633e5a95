// The sound decoder on any bytes: it refuses them with a reason or decodes them in slices to an
// end, never reading or writing outside its input and the caller's arrays.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "tools/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kSlice = 4096;
    constexpr size_t kMaxFrames = 4'000'000;  // a header may claim far more than the bytes hold
    // A copy of exactly the input's size, so any read past its end shows.
    const std::vector<unsigned char> bytes(data, data + size);
    AudioDecoder decoder;
    std::string error;
    if (!decoder.Open(bytes.data(), bytes.size(), error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const int channels = decoder.GetChannelCount();
    if (channels < 1 || channels > AudioDecoder::kMaxChannels || decoder.GetSampleRate() <= 0) std::abort();
    std::vector<std::vector<float>> planes(static_cast<size_t>(channels), std::vector<float>(kSlice));
    float* out[AudioDecoder::kMaxChannels];
    for (int c = 0; c < channels; ++c) out[c] = planes[static_cast<size_t>(c)].data();
    size_t total = 0;
    while (total < kMaxFrames) {
        const size_t n = decoder.Read(out, kSlice);
        if (n > kSlice) std::abort();
        if (n == 0) break;
        total += n;
    }
    if (total > decoder.GetFrameCount() || decoder.GetFramesRead() != total) std::abort();
    if (total < kMaxFrames && total < decoder.GetFrameCount() && !decoder.IsCutShort()) std::abort();
    return 0;
}
