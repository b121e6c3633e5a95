#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadContext.h"

QUILLBY_REGISTER_COMPONENT(AudioSource)

AudioSource::~AudioSource() {
    if (_isRegistered) AudioSystem::GetSharedInstance().Unregister(this);
}

void AudioSource::Load(const nlohmann::json& props, LoadContext& ctx) {
    std::string path;
    if (ctx.Read(props, "clip", path)) {
        _clip = path.empty() ? nullptr : AudioClip::Get(path);
        if (!path.empty() && !_clip) ctx.Error("clip \"" + path + "\" not found");
    }
    if (ctx.Read(props, "volume", _volume)) _volume = std::clamp(_volume, 0.0f, 1.0f);
    ctx.Read(props, "loop", _isLoop);
    ctx.Read(props, "mute", _isMute);
    ctx.Read(props, "playOnAwake", _isPlayOnAwake);
}

void AudioSource::Awake() {
    AudioSystem::GetSharedInstance().Register(this);
    _isRegistered = true;
    // Decode now (scene load) rather than on the first play.
    if (_clip) AudioBackend::GetSharedInstance().Prepare(*_clip);
}

void AudioSource::OnEnable() {
    if (_isPlayOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    if (_isRegistered) AudioSystem::GetSharedInstance().Unregister(this);
    _isRegistered = false;
}

bool AudioSource::HasVoice() const { return _voice != 0 && _voiceGeneration == AudioBackend::GetGeneration(); }

void AudioSource::Play() {
    Stop();
    if (!_clip) return;
    _voice = AudioBackend::GetSharedInstance().Play(*_clip, GetEffectiveVolume(), _isLoop);
    _voiceGeneration = AudioBackend::GetGeneration();
}

void AudioSource::Stop() {
    if (HasVoice()) AudioBackend::GetSharedInstance().Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const { return HasVoice() && AudioBackend::GetSharedInstance().IsPlaying(_voice); }

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip) return;
    Stop();
    _clip = clip;
    if (_clip && _isAwake) AudioBackend::GetSharedInstance().Prepare(*_clip);
}

void AudioSource::SetClip(const std::string& path) { SetClip(path.empty() ? nullptr : AudioClip::Get(path)); }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (HasVoice()) AudioBackend::GetSharedInstance().SetVolume(_voice, GetEffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    _isMute = mute;
    if (HasVoice()) AudioBackend::GetSharedInstance().SetVolume(_voice, GetEffectiveVolume());
}

void AudioSource::SetLoop(bool loop) { _isLoop = loop; }

void AudioSource::Refresh() {
    // IsPlaying is also false for an id of an older backend, so those are dropped here too.
    if (_voice != 0 && !IsPlaying()) _voice = 0;
}
