#include "services/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScopedTween.h"
#include "engine/io/Preferences.h"
#include "engine/util/Log.h"
#include "services/KeyedSound.h"

QUILLBY_REGISTER_COMPONENT(AudioManager)

namespace {
constexpr const char* kBgmMuteKey = "IsBgmMute";
constexpr const char* kSfxMuteKey = "IsSfxMute";

void LogNoClip(const std::string& key) { Log::Info("key : " + key + "\tAudioClip is null"); }

// Removes a one-shot's temporary object after the given seconds.
Sequence RemoveAfter(GameObject* object, float seconds) {
    co_await Wait(seconds);
    GameObject::Destroy(object);
}
}  // namespace

void AudioManager::PrepareSharedObject(GameObject* object) { object->AddComponent<AudioSource>(); }

void AudioManager::Awake() {
    // A manager placed in a scene is kept too; a later one removes itself.
    if (!ClaimKeptSharedInstance("AUDIO")) return;
    OfferListener();
    _audioSource = GetGameObject()->GetComponent<AudioSource>();
    if (!_audioSource) _audioSource = GetGameObject()->AddComponent<AudioSource>();
    _listenerVolume = IsSfxMute() ? 0.0f : 1.0f;
}

void AudioManager::OnDestroy() {
    if (!ReleaseSharedInstance()) return;
    WithdrawListener();
    _soundTable->clear();
    _musicSourceList->clear();
    _musicPitchList->clear();
}

// ---- keyed sounds

AudioSource* AudioManager::Attach(GameObject* object, const std::string& path, const std::string& key, bool is3D,
                                  float fadeOutDistance) {
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(path);
    auto* sound = object->AddComponent<KeyedSound>();
    sound->_key = key;
    sound->_source = source;
    sound->_is3D = is3D;
    sound->_fadeOutDistance = fadeOutDistance;
    if (auto it = _soundTable.Get().find(key); it != _soundTable.Get().end()) {
        KeyedSound* old = it->second;
        _soundTable.Get().erase(it);
        GameObject::Destroy(old->GetGameObject());
    }
    // Registered even when the source ended up without a clip: the caller gets null, yet
    // ChangeClip can still give this key a clip later.
    _soundTable.Get()[key] = sound;
    sound->ApplyVolume();
    return source->GetClip() ? source : nullptr;
}

AudioSource* AudioManager::AddSound(const std::string& path, const std::string& key) {
    return Attach(GameObject::Create(key, GetGameObject()), path, key, false, 0);
}

AudioSource* AudioManager::AddSound3D(const std::string& path, const std::string& key, Vec3 position,
                                      float fadeOutDistance) {
    GameObject* object = GameObject::Create(key, GetGameObject());
    object->SetWorldPosition(position);
    return Attach(object, path, key, true, fadeOutDistance);
}

AudioSource* AudioManager::AddSound3D(const std::string& path, const std::string& key, GameObject* parent,
                                      float fadeOutDistance) {
    GameObject* object = GameObject::Create(key, parent ? parent : GetGameObject());
    return Attach(object, path, key, true, fadeOutDistance);
}

Vec3 AudioManager::GetListenerPosition() const { return GetGameObject()->GetWorldPosition(); }

// Compares the pointer as well as the key. When "jump" is added again, the table may already hold
// the new sound by the time the old one's OnDestroy arrives here, and erasing by key alone would
// drop the new one.
void AudioManager::ForgetSound(KeyedSound* sound) {
    auto it = _soundTable.Get().find(sound->_key);
    if (it != _soundTable.Get().end() && it->second == sound) _soundTable.Get().erase(it);
}

AudioSource* AudioManager::GetSound(const std::string& key) const {
    auto it = _soundTable.Get().find(key);
    return it == _soundTable.Get().end() ? nullptr : it->second->_source.Get();
}

// Common gate for the calls by key that need a clip. An unknown key and a source without a clip
// both give null and the same log line, so the message does not tell them apart.
KeyedSound* AudioManager::FindWithClip(const std::string& key) const {
    auto it = _soundTable.Get().find(key);
    if (it == _soundTable.Get().end() || !it->second->_source->GetClip()) {
        LogNoClip(key);
        return nullptr;
    }
    return it->second;
}

// Searches the table directly, because FindWithClip would refuse a source without a clip, which is
// one this call can fill.
void AudioManager::ChangeClip(const std::string& key, const std::string& path) {
    auto it = _soundTable.Get().find(key);
    if (it == _soundTable.Get().end()) {
        LogNoClip(key);
        return;
    }
    it->second->_source->SetClip(path);
    it->second->_isPaused = false;
}

void AudioManager::Play(const std::string& key) {
    KeyedSound* sound = FindWithClip(key);
    if (!sound) return;
    sound->_isPaused = false;
    sound->ApplyVolume();
    if (sound->_pitch > 0) sound->_source->Play();
}

void AudioManager::Pause(const std::string& key) {
    KeyedSound* sound = FindWithClip(key);
    if (!sound || !sound->_source->IsPlaying()) return;
    sound->_source->Stop();
    sound->_isPaused = true;
}

void AudioManager::Stop(const std::string& key) {
    KeyedSound* sound = FindWithClip(key);
    if (!sound) return;
    sound->_source->Stop();
    // Clears the pause as well, so that a later SetPitch from 0 to 1 does not restart a sound that
    // was stopped outright.
    sound->_isPaused = false;
}

bool AudioManager::IsPlaying(const std::string& key) {
    KeyedSound* sound = FindWithClip(key);
    return sound && sound->_source->IsPlaying();
}

void AudioManager::SetVolume(const std::string& key, float volume) {
    KeyedSound* sound = FindWithClip(key);
    if (!sound) return;
    sound->_volume = std::clamp(volume, 0.0f, 1.0f);
    sound->ApplyVolume();
}

// Starts a sound only on the way up from 0. Going from 1 to 0 while it plays stops it and marks it
// paused; going back to 1 then plays it. A sound halted by Pause at pitch 1 stays silent when set
// to 2, because wasHalted is false.
void AudioManager::SetPitch(const std::string& key, float pitch) {
    KeyedSound* sound = FindWithClip(key);
    if (!sound) return;
    const bool wasHalted = sound->_pitch <= 0;
    sound->_pitch = pitch;
    if (pitch <= 0 && sound->_source->IsPlaying()) {
        sound->_source->Stop();
        sound->_isPaused = true;
    } else if (pitch > 0 && wasHalted && sound->_isPaused) {
        sound->_isPaused = false;
        sound->_source->Play();
    }
}

void AudioManager::SetLoop(const std::string& key, bool isLoop) {
    if (KeyedSound* sound = FindWithClip(key)) sound->_source->SetLoop(isLoop);
}

// ---- music

int AudioManager::AddMusic(const std::string& path) {
    GameObject* object = GameObject::Create("Music", GetGameObject());
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(path);
    source->SetLoop(true);
    source->SetMute(IsBgmMute());
    _musicSourceList.Get().push_back(source);
    _musicPitchList.Get().push_back(1);
    return static_cast<int>(_musicSourceList.Get().size()) - 1;
}

void AudioManager::RemoveMusic(int index) {
    if (index < 0 || index >= GetMusicCount()) return;
    // A running fade holds a track index, which the erase below could shift onto another track.
    CancelFade();
    AudioSource* source = _musicSourceList.Get()[index];
    source->Stop();
    GameObject::Destroy(source->GetGameObject());
    // Both lists lose the same position and so stay parallel. Of tracks 0, 1 and 2, removing 1
    // leaves the old 2 at index 1, so indices kept by callers have to be adjusted.
    _musicSourceList.Get().erase(_musicSourceList.Get().begin() + index);
    _musicPitchList.Get().erase(_musicPitchList.Get().begin() + index);
}

AudioSource* AudioManager::GetMusic(int index) const {
    return index >= 0 && index < GetMusicCount() ? _musicSourceList.Get()[index] : nullptr;
}

int AudioManager::GetPlayingMusicIndex() const {
    for (int i = 0; i < GetMusicCount(); ++i) {
        // A track halted by PauseMusic is still the current one.
        if (_musicSourceList.Get()[i]->IsPlaying() || _musicPitchList.Get()[i] <= 0) return i;
    }
    return -1;
}

// Expects a checked index and no running fade. Setting the other pitches to 1 clears their halted
// mark; otherwise GetPlayingMusicIndex could report one of them as current, and ResumeMusic would
// start it beside the new track.
void AudioManager::StartMusic(int index, float volume, float pitch) {
    for (AudioSource* source : _musicSourceList.Get()) source->Stop();
    for (float& p : _musicPitchList.Get()) p = 1;
    AudioSource* source = _musicSourceList.Get()[index];
    source->SetVolume(volume);
    source->SetMute(IsBgmMute());
    _musicPitchList.Get()[index] = pitch;
    if (pitch > 0) source->Play();
}

void AudioManager::PlayMusic(int index, float pitch) {
    // A halted track still counts as current, so asking for it again does nothing; ResumeMusic is
    // what brings it back.
    if (index < 0 || index >= GetMusicCount() || GetPlayingMusicIndex() == index) return;
    CancelFade();
    StartMusic(index, _musicVolume, pitch);
}

void AudioManager::PlayMusicFadeIn(int index, float duration) {
    if (index < 0 || index >= GetMusicCount() || GetPlayingMusicIndex() == index) return;
    CancelFade();
    // With a duration of 0 or less the track starts at the music volume and no sequence runs,
    // which also keeps the division in FadeInMusic away from 0.
    StartMusic(index, duration > 0 ? 0.0f : _musicVolume, 1);
    if (duration > 0) _fadeHandle.Get() = StartSequence(FadeInMusic(index, duration));
}

Sequence AudioManager::FadeInMusic(int index, float duration) {
    {
        ScopedTween fade(Tween::Value(GetGameObject(), 0, 1, duration, [this, index](float progress) {
            if (index < GetMusicCount()) _musicSourceList.Get()[index]->SetVolume(_musicVolume * progress);
        }));
        co_await WaitUntil([&fade] { return !fade.IsRunning(); });
    }
    _fadeHandle.Get() = {};
}

void AudioManager::CancelFade() {
    if (_fadeHandle.Get().IsValid()) StopSequence(_fadeHandle.Get());
    _fadeHandle.Get() = {};
}

void AudioManager::PauseMusic() {
    for (int i = 0; i < GetMusicCount(); ++i) {
        if (_musicSourceList.Get()[i]->IsPlaying()) {
            _musicSourceList.Get()[i]->Stop();
            _musicPitchList.Get()[i] = 0;
        }
    }
}

void AudioManager::ResumeMusic() {
    for (int i = 0; i < GetMusicCount(); ++i) {
        if (_musicPitchList.Get()[i] <= 0) {
            _musicPitchList.Get()[i] = 1;
            _musicSourceList.Get()[i]->Play();
        }
    }
}

void AudioManager::StopMusic() {
    CancelFade();
    for (AudioSource* source : _musicSourceList.Get()) source->Stop();
    // Without this reset a halted track would still be reported as current, and ResumeMusic would
    // start it.
    for (float& p : _musicPitchList.Get()) p = 1;
}

void AudioManager::SetMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    // A fade left running would overwrite the new volume on its next frame.
    CancelFade();
    for (AudioSource* source : _musicSourceList.Get()) source->SetVolume(_musicVolume);
}

// ---- one-shots

void AudioManager::PlayOneShot(const std::string& path, float volume, bool isIgnoreListenerVolume) {
    AudioClip* clip = AudioClip::Get(path);
    if (!clip) return;
    float heard = std::clamp(volume, 0.0f, 1.0f) * _audioSource->GetEffectiveVolume();
    if (!isIgnoreListenerVolume) heard *= _listenerVolume;
    // Straight to the backend, so one-shots overlap instead of restarting each other.
    AudioBackend::GetSharedInstance().Play(*clip, heard, false);
}

void AudioManager::PlayOneShot3D(const std::string& path, Vec3 position, float volume, float fadeOutDistance) {
    AudioClip* clip = AudioClip::Get(path);
    if (!clip) return;
    GameObject* object = GameObject::Create("OneShotAudio");
    object->SetWorldPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    const float distance = (position - GetGameObject()->GetWorldPosition()).Length();
    source->SetVolume(std::clamp(volume, 0.0f, 1.0f) * _listenerVolume *
                      KeyedSound::GetRollOff(distance, fadeOutDistance));
    source->Play();
    // Owned by the temporary object, so a scene change that removes it first ends this too.
    source->StartSequence(RemoveAfter(object, static_cast<float>(clip->GetLength()) + 1.0f));
}

// ---- switches

void AudioManager::SetBgmMute(bool isMute) {
    if (!Preferences::GetSharedInstance().SetInt(kBgmMuteKey, isMute ? 1 : 0))
        Log::Info("AUDIO: the music switch is not stored; the next start uses the stored one");
    for (AudioSource* source : _musicSourceList.Get()) source->SetMute(isMute);
}

bool AudioManager::IsBgmMute() const { return Preferences::GetSharedInstance().GetInt(kBgmMuteKey, 0) != 0; }

void AudioManager::SetSfxMute(bool isMute) {
    if (!Preferences::GetSharedInstance().SetInt(kSfxMuteKey, isMute ? 1 : 0))
        Log::Info("AUDIO: the sound switch is not stored; the next start uses the stored one");
    SetSfxVolume(isMute ? 0.0f : 1.0f);
}

bool AudioManager::IsSfxMute() const { return Preferences::GetSharedInstance().GetInt(kSfxMuteKey, 0) != 0; }

void AudioManager::SetSfxVolume(float volume) {
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [key, sound] : _soundTable.Get()) sound->ApplyVolume();
}
