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
// On damaged streams stb_vorbis converts out-of-range floats and shifts negative numbers in its
// setup arithmetic; the results are only ever refused. UBSan is off for its functions (ASan stays
// on), so the fuzz target reports what matters: reads or writes outside the input and buffers.
#pragma clang attribute push(__attribute__((no_sanitize("undefined"))), apply_to = function)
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
#pragma clang attribute pop
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// stb_vorbis trusts the comment header's lengths: it allocates by them (a length near 2^31
// overflows its size arithmetic) and, when an allocation fails, reads through the missing list
// while closing. The comment header is the first packet of the second page (the identification
// header is alone on the first); every length in it is checked here against the packet's size.
bool CheckCommentHeader(const unsigned char* data, size_t size, std::string& error) {
    error = "a damaged Vorbis comment header";
    // The second page: its segment table gives the first packet's size (segments of 255 continue it).
    if (size < 27 || std::memcmp(data, "OggS", 4) != 0) return false;
    size_t page = 27 + size_t{data[26]};
    if (page > size) return false;
    for (size_t i = 0; i < data[26]; ++i) page += data[27 + i];
    if (page + 27 > size || std::memcmp(data + page, "OggS", 4) != 0) return false;
    const size_t segments = data[page + 26];
    if (page + 27 + segments > size) return false;
    const unsigned char* lacing = data + page + 27;
    const unsigned char* packet = lacing + segments;
    size_t packetSize = 0;
    size_t i = 0;
    for (; i < segments; ++i) {
        packetSize += lacing[i];
        if (lacing[i] < 255) break;
    }
    if (i == segments || static_cast<size_t>(packet - data) + packetSize > size) return false;  // longer than one page
    if (packetSize < 16 || std::memcmp(packet, "\x03vorbis", 7) != 0) return false;
    size_t at = 7;
    auto readLength = [&](uint32_t& value) {
        if (at + 4 > packetSize) return false;
        value = Le32(packet + at);
        at += 4;
        return value <= packetSize - at;
    };
    uint32_t length = 0;
    if (!readLength(length)) return false;  // the vendor
    at += length;
    uint32_t comments = 0;
    if (!readLength(comments) || comments > (packetSize - at) / 4) return false;
    for (uint32_t c = 0; c < comments; ++c) {
        if (!readLength(length)) return false;
        at += length;
    }
    error.clear();
    return true;
}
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
                error = "WAV format " + std::to_string(format) + " with " + std::to_string(bits) +
                        "-bit samples is not supported";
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
    if (!CheckCommentHeader(data, size, error)) return false;
    // Every allocation of the decoder comes from one arena, so sizes read from damaged headers
    // fail there instead of asking the heap for gigabytes. Zeroed: after a failed allocation
    // stb_vorbis reads list entries it never wrote.
    _arena = std::make_unique<char[]>(kVorbisArenaBytes);
    stb_vorbis_alloc arena{_arena.get(), static_cast<int>(kVorbisArenaBytes)};
    int code = 0;
    _vorbis = stb_vorbis_open_memory(data, static_cast<int>(size), &code, &arena);
    if (!_vorbis) {
        error = code == VORBIS_outofmem
                    ? "an Ogg Vorbis stream that needs more than " + std::to_string(kVorbisArenaBytes >> 10) +
                          " KiB to decode"
                    : "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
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
    if (maxFrames == 0 || _isCutShort) return 0;
    size_t n = 0;
    if (_vorbis) {
        // stb_vorbis writes through a non-const array of channel pointers.
        float* out[kMaxChannels];
        const int count = _channelCount;
        for (int c = 0; c < count; ++c) out[c] = channels[c];
        while (n < maxFrames) {
            for (int c = 0; c < count; ++c) out[c] = channels[c] + n;
            const int got = stb_vorbis_get_samples_float(_vorbis, count, out,
                                                         static_cast<int>(std::min<size_t>(maxFrames - n, INT_MAX)));
            if (got <= 0) {
                _isCutShort = true;  // damaged, or shorter than its last page said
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
