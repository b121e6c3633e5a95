#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

// stb_vorbis from Debian's libstb-dev, compiled here: memory input only.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#endif
#include <stb/stb_vorbis.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
}  // namespace

AudioDecoder::~AudioDecoder() {
    if (_vorbis) stb_vorbis_close(_vorbis);
}

bool AudioDecoder::Open(const unsigned char* data, size_t size, std::string& error) {
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return OpenWav(data, size, error);
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) return OpenVorbis(data, size, error);
    error = "neither WAV nor Ogg Vorbis";
    return false;
}

bool AudioDecoder::OpenWav(const unsigned char* data, size_t size, std::string& error) {
    int format = 0;
    int bits = 0;
    for (size_t pos = 12; pos + 8 <= size;) {
        const unsigned char* chunk = data + pos;
        const size_t chunkSize = std::min<size_t>(Le32(chunk + 4), size - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16) {
            format = Le16(chunk + 8);
            _channelCount = Le16(chunk + 10);
            _sampleRate = static_cast<int>(Le32(chunk + 12));
            bits = Le16(chunk + 22);
            if (format == 0xfffe && chunkSize >= 26) format = Le16(chunk + 32);  // WAVE_FORMAT_EXTENSIBLE
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            const bool pcm = format == 1 && (bits == 8 || bits == 16);
            const bool floats = format == 3 && bits == 32;
            if (!pcm && !floats) {
                error = "WAV format " + std::to_string(format) + " with " + std::to_string(bits) + "-bit samples is not supported";
                return false;
            }
            if (_channelCount <= 0 || _channelCount > kMaxChannels || _sampleRate <= 0) {
                error = "WAV without a valid fmt chunk before its data";
                return false;
            }
            _pcm = chunk + 8;
            _bytesPerSample = bits / 8;
            _isFloat = floats;
            _frameCount = chunkSize / (static_cast<size_t>(_bytesPerSample) * static_cast<size_t>(_channelCount));
            if (_frameCount == 0) {
                error = "WAV without samples";
                return false;
            }
            return true;
        }
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    error = "WAV without a data chunk";
    return false;
}

bool AudioDecoder::OpenVorbis(const unsigned char* data, size_t size, std::string& error) {
    if (size > static_cast<size_t>(INT_MAX)) {
        error = "Ogg file too large";
        return false;
    }
    int code = 0;
    _vorbis = stb_vorbis_open_memory(data, static_cast<int>(size), &code, nullptr);
    if (!_vorbis) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(_vorbis);
    _sampleRate = static_cast<int>(info.sample_rate);
    _channelCount = info.channels;
    _frameCount = stb_vorbis_stream_length_in_samples(_vorbis);
    if (_frameCount == 0 || _channelCount <= 0 || _channelCount > kMaxChannels || _sampleRate <= 0) {
        error = "Ogg Vorbis stream without a length";
        return false;
    }
    return true;
}

size_t AudioDecoder::Read(float* const* channels, size_t maxFrames) {
    maxFrames = std::min(maxFrames, _frameCount - _framesRead);
    if (maxFrames == 0) return 0;
    size_t n = 0;
    if (_vorbis) {
        // stb_vorbis writes through a non-const array of channel pointers.
        float* out[kMaxChannels];
        const int count = _channelCount;
        for (int c = 0; c < count; ++c) out[c] = channels[c];
        while (n < maxFrames) {
            for (int c = 0; c < count; ++c) out[c] = channels[c] + n;
            const int got = stb_vorbis_get_samples_float(_vorbis, count, out, static_cast<int>(std::min<size_t>(maxFrames - n, INT_MAX)));
            if (got <= 0) {
                _frameCount = _framesRead + n;  // ended early: damaged or shorter than its header said
                break;
            }
            n += static_cast<size_t>(got);
        }
    } else {
        const size_t frameBytes = static_cast<size_t>(_bytesPerSample) * static_cast<size_t>(_channelCount);
        for (; n < maxFrames; ++n) {
            const unsigned char* frame = _pcm + (_framesRead + n) * frameBytes;
            for (int c = 0; c < _channelCount; ++c) {
                const unsigned char* s = frame + static_cast<size_t>(c * _bytesPerSample);
                float v;
                if (_isFloat) std::memcpy(&v, s, 4);
                else if (_bytesPerSample == 2) v = static_cast<int16_t>(Le16(s)) / 32768.0f;
                else v = (s[0] - 128) / 128.0f;
                channels[c][n] = v;
            }
        }
    }
    _framesRead += n;
    return n;
}
