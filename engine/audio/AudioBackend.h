#pragma once
// The sound output behind one small interface: SDL_mixer (SdlAudioBackend) or the null backend
// (NullAudioBackend) that plays nothing but tracks what plays, for headless runs and tests.
// A voice is one playing clip; its id stays unique, so a stale id never touches a later sound.
#include <cstdint>
#include <memory>

class AudioClip;

class AudioBackend {
public:
    using VoiceId = uint64_t;  // 0 is no voice

    virtual ~AudioBackend() = default;

    // The installed backend; a null backend until one is installed.
    static AudioBackend& GetSharedInstance();
    // Replaces the backend (the old one stops all its sounds and is deleted); null installs a
    // null backend (app exit: closes the device).
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Counts installs, so holders of voice ids can tell that theirs belong to an older backend.
    static uint32_t GetGeneration();

    virtual const char* GetName() const = 0;
    virtual bool IsNull() const = 0;
    // Loads the clip's samples ahead of its first play (scene load), possibly in the background;
    // false when it is known that it cannot.
    virtual bool Prepare(const AudioClip& clip) = 0;
    // Starts the clip at volume 0..1, looping or once; 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // The app went to the background (true) or came back: all sound halts and resumes.
    virtual void SetPaused(bool paused) = 0;
    // Once per frame, from AudioSystem.
    virtual void Update() {}
    // Frees what the backend holds for the clip (the clip is going away).
    virtual void ReleaseClip(const AudioClip& clip) = 0;
};
