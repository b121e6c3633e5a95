#pragma once
// Sound through SDL_mixer: every clip, music included, is a decoded chunk played on a mixer
// channel, so several tracks can sound at once and cross-fade by volume. SDL_mixer reports a
// finished channel on its audio thread; that report only clears an atomic flag, read by the main
// thread without locks.
#include <array>
#include <atomic>
#include <memory>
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
    Mix_Chunk* GetChunk(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;  // -1 when the voice is not the channel's current sound

    std::unordered_map<const AudioClip*, Mix_Chunk*> _chunks;  // null: failed to load (logged once)
    std::array<uint32_t, kChannelCount> _channelSerial{};        // bumps with every start on the channel
    std::array<uint64_t, kChannelCount> _channelStartOrder{};    // to pick the oldest when all are busy
    uint64_t _startCount = 0;
    bool _isOpen = false;
};
