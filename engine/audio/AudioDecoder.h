#pragma once
// Decodes a sound file held in memory, WAV (PCM 8 or 16 bit, 32-bit float) or Ogg Vorbis
// (stb_vorbis), into float samples one channel array each, in slices, so a caller without
// threads can spread a long track over several frames. The bytes stay the caller's and must
// outlive the decoder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct stb_vorbis;

class AudioDecoder {
public:
    static constexpr int kMaxChannels = 8;
    // The Vorbis decoder's whole working memory (the game's sounds need about 210 KiB).
    static constexpr size_t kVorbisArenaBytes = 1 << 20;

    AudioDecoder() = default;
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;
    ~AudioDecoder();

    // Reads the header; false with a reason in error when the bytes are neither format.
    bool Open(const unsigned char* data, size_t size, std::string& error);
    int GetSampleRate() const { return _sampleRate; }
    int GetChannelCount() const { return _channelCount; }
    size_t GetFrameCount() const { return _frameCount; }  // frames in the whole stream, as its header says
    size_t GetFramesRead() const { return _framesRead; }
    // True when the stream ended before its header's frame count (damaged data): Read gives no more.
    bool IsCutShort() const { return _isCutShort; }

    // Decodes up to maxFrames frames into channels[c][0..n) for every channel c; returns n, 0 at
    // the end (or after damaged data, which ends the stream early: IsCutShort).
    size_t Read(float* const* channels, size_t maxFrames);

private:
    bool OpenWav(const unsigned char* data, size_t size, std::string& error);
    bool OpenVorbis(const unsigned char* data, size_t size, std::string& error);

    std::unique_ptr<char[]> _arena;  // Vorbis: every allocation of the decoder, _vorbis included
    stb_vorbis* _vorbis = nullptr;
    const unsigned char* _pcm = nullptr;  // WAV: the data chunk
    int _bytesPerSample = 0;
    bool _isFloat = false;
    int _sampleRate = 0;
    int _channelCount = 0;
    size_t _frameCount = 0;
    size_t _framesRead = 0;
    bool _isCutShort = false;
};
