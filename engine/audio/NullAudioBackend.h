#pragma once
// An audio backend that plays nothing but keeps a log of what was started and tracks each
// voice with its clip's real length against game time, so tests can assert cues, loops and
// ends. Also the silent fallback when no audio device opens.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

class NullAudioBackend : public AudioBackend {
public:
    struct PlayRecord {
        std::string clipPath;  // resource path of the clip
        float volume = 0;      // volume heard at the start (0 when the source was muted)
        bool isLoop = false;
        double time = 0;  // game time of the start (Time::GetTime)
    };

    // The installed backend when it is a null backend, else null.
    static NullAudioBackend* GetInstalled();

    const char* GetName() const override { return "null"; }
    bool IsNull() const override { return true; }
    bool Prepare(const AudioClip& /*clip*/) override { return true; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;
    void Update() override;
    void ReleaseClip(const AudioClip& clip) override;

    const std::vector<PlayRecord>& GetPlayLog() const { return _playLog; }
    size_t CountPlays(const std::string& clipPath) const;
    void ClearLog() { _playLog.clear(); }
    // Playing voices now, in start order, as clip paths.
    std::vector<std::string> GetPlayingClips() const;
    // Current volume of a playing voice; negative when it is not playing.
    float GetVolume(VoiceId voice) const;
    bool IsPaused() const { return _isPaused; }

private:
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        float volume = 0;
        bool isLoop = false;
        double start = 0;  // game time the voice started, moved on by pauses
    };
    bool IsAlive(const Voice& voice, double now) const;
    const Voice* Find(VoiceId id) const;
    double Now() const;

    std::vector<Voice> _voiceList;
    std::vector<PlayRecord> _playLog;
    VoiceId _nextId = 1;
    bool _isPaused = false;
    double _pausedAt = 0;
};
