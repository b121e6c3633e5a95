#pragma once
// Sound through SDL_mixer: every clip, music included, is a decoded chunk played on a mixer
// channel, so several tracks can sound at once and cross-fade by volume. SDL_mixer reports a
// finished channel on its audio thread; that report only clears an atomic flag, read by the main
// thread without locks. Prepare queues the clip for one decoding thread, so a scene's clips load
// while it starts; the first Play of a clip not decoded yet decodes it at once (or waits for the
// decoding under way).
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannelCount = 32;

    // Opens the audio device; when none opens, retries with SDL's dummy driver; when that fails
    // too, logs "AUDIO: no audio device (...); sound is off" and returns a null backend.
    static std::unique_ptr<AudioBackend> Create();

    ~SdlAudioBackend() override;

    const char* GetName() const override { return "SDL_mixer"; }
    bool IsNull() const override { return false; }
    bool Prepare(const AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;
    void ReleaseClip(const AudioClip& clip) override;

private:
    SdlAudioBackend() = default;
    bool Open();
    struct Decoded {
        Mix_Chunk* _chunk = nullptr;
        std::string _error;  // when _chunk is null
    };
    struct DecodeJob {
        const AudioClip* _clip;
        std::string _filePath;
        std::promise<Decoded> _result;
    };
    static Decoded Decode(const std::string& filePath);  // any thread
    void RunDecoder();                                   // the decoding thread
    bool TakeQueuedJob(const AudioClip& clip);           // false when the decoder has it already
    Mix_Chunk* GetChunk(const AudioClip& clip);
    Mix_Chunk* Collect(const AudioClip& clip, Decoded decoded);  // keeps the chunk, logs a failure
    int ChannelOf(VoiceId voice) const;                          // -1 when the voice is not the channel's current sound

    std::unordered_map<const AudioClip*, Mix_Chunk*> _chunks;                // null: failed to load (logged once)
    std::unordered_map<const AudioClip*, std::future<Decoded>> _pendingMap;  // queued or decoding
    std::mutex _queueMutex;
    std::condition_variable _queueSignal;
    std::deque<DecodeJob> _queue;  // under _queueMutex
    bool _isStopping = false;      // under _queueMutex
    std::thread _decoder;
    std::array<uint32_t, kChannelCount> _channelSerial{};      // bumps with every start on the channel
    std::array<uint64_t, kChannelCount> _channelStartOrder{};  // to pick the oldest when all are busy
    uint64_t _startCount = 0;
    bool _isOpen = false;
};
