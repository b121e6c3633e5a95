#pragma once
// Plays one clip at a time on its object: clip, volume, loop, mute, playOnAwake. Playing again
// restarts the clip from the beginning. A muted source keeps playing silently, so unmuting
// brings it back at its volume. Disabling or destroying the source stops it.
// Scene properties: see engine/COMPONENTS.md.
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class AudioClip;

class AudioSource : public Component {
    QUILLBY_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    ~AudioSource() override;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();  // from the beginning; nothing (no log) without a clip
    void Stop();
    bool IsPlaying() const;

    AudioClip* GetClip() const { return _clip; }
    void SetClip(AudioClip* clip);          // stops the current sound if the clip changes
    void SetClip(const std::string& path);  // by resource path; "" clears
    float GetVolume() const { return _volume; }
    void SetVolume(float volume);  // 0..1, applied to a playing sound at once
    bool IsMute() const { return _isMute; }
    void SetMute(bool mute);
    bool IsLoop() const { return _isLoop; }
    void SetLoop(bool loop);  // takes effect at the next Play
    bool IsPlayOnAwake() const { return _isPlayOnAwake; }
    void SetPlayOnAwake(bool play) { _isPlayOnAwake = play; }
    // What is heard: 0 when muted, else the volume.
    float GetEffectiveVolume() const { return _isMute ? 0.0f : _volume; }

    // AudioSystem, once per frame: forgets a sound that ended.
    void Refresh();

private:
    bool HasVoice() const;

    AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    bool _isLoop = false;
    bool _isMute = false;
    bool _isPlayOnAwake = false;
    // The sound playing and the audio system's list: a copy starts silent and unlisted.
    InstanceState<AudioBackend::VoiceId> _voice;
    InstanceState<uint32_t> _voiceGeneration;  // backend generation the voice belongs to
    InstanceState<bool> _isRegistered;
};
