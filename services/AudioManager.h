#pragma once
// A general-purpose sound manager beside the cue player: keyed 2D and 3D sounds, a list of music
// tracks, one-shot sounds and its own mute switches (the same keys "IsBgmMute" and "IsSfxMute").
// The game's own sounds go through TesselAudioManager; nothing in the game calls this one.
// The object "AudioManager" (kept across scene loads) is the listener: 3D sounds roll off with
// their distance from it, and every keyed or one-shot sound is scaled by the listener volume,
// which the effect mute and effect volume set. Music ignores the listener volume.
// The engine's audio plays at normal speed only and cannot resume a halted sound: a pitch of 0
// or a pause halts a sound, and the next pitch above 0 or play starts it from the beginning.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"
#include "services/KeyedSoundListener.h"

class AudioSource;
class KeyedSound;

class AudioManager : public Component, public SharedInstance<AudioManager>, public KeyedSoundListener {
    QUILLBY_COMPONENT(AudioManager)
public:
    // GetSharedInstance() creates the manager on first use: object "AudioManager" with one audio
    // source, kept across scene loads. A second manager (a scene loaded again) removes itself.
    static void PrepareSharedObject(GameObject* object);

    void Awake() override;
    void OnDestroy() override;

    // Keyed sounds. Adding under a key in use replaces that sound. Null when the clip is missing.
    AudioSource* AddSound(const std::string& path, const std::string& key);
    // A 3D sound at a world position, or following parent; full volume up to 5 units from the
    // listener, silent from fadeOutDistance on, no Doppler effect.
    AudioSource* AddSound3D(const std::string& path, const std::string& key, Vec3 position, float fadeOutDistance);
    AudioSource* AddSound3D(const std::string& path, const std::string& key, GameObject* parent, float fadeOutDistance);
    void ChangeClip(const std::string& key, const std::string& path);
    // Each logs "key : <key>\tAudioClip is null" and does nothing when the source has no clip.
    void Play(const std::string& key);
    void Pause(const std::string& key);
    void Stop(const std::string& key);
    bool IsPlaying(const std::string& key);
    void SetVolume(const std::string& key, float volume);
    void SetPitch(const std::string& key, float pitch);
    void SetLoop(const std::string& key, bool isLoop);
    AudioSource* GetSound(const std::string& key) const;  // null when absent

    // Music tracks, by index in the order added. Music ignores the listener volume.
    int AddMusic(const std::string& path);  // the new track's index
    void RemoveMusic(int index);            // later tracks move down one index
    int GetMusicCount() const { return static_cast<int>(_musicSourceList->size()); }
    AudioSource* GetMusic(int index) const;  // null outside the list
    // Nothing if that track already plays; else all music stops and the track starts at the
    // music volume (default 1) with the stored music mute.
    void PlayMusic(int index, float pitch = 1);
    // As PlayMusic, the volume rising linearly from 0 to the music volume over duration seconds.
    void PlayMusicFadeIn(int index, float duration);
    void PauseMusic();   // pitch 0 on every track
    void ResumeMusic();  // pitch 1 on every track
    void StopMusic();
    int GetPlayingMusicIndex() const;  // -1 when no track plays
    void SetMusicVolume(float volume);
    float GetMusicVolume() const { return _musicVolume; }

    // One-shots: overlap freely. On the manager's own source, scaled by the listener volume
    // unless isIgnoreListenerVolume.
    void PlayOneShot(const std::string& path, float volume = 1, bool isIgnoreListenerVolume = false);
    // On a temporary object at position (root of the active scene), removed 1 s after the clip
    // ends; heard with the roll-off of a 3D sound.
    void PlayOneShot3D(const std::string& path, Vec3 position, float volume = 1, float fadeOutDistance = 50);

    // Switches, stored under "IsBgmMute" / "IsSfxMute" (1 or 0).
    void SetBgmMute(bool isMute);
    bool IsBgmMute() const;
    void SetSfxMute(bool isMute);  // listener volume 0 when muted, else 1
    bool IsSfxMute() const;
    void SetSfxVolume(float volume);  // the listener volume, 0..1
    float GetListenerVolume() const override { return _listenerVolume; }
    Vec3 GetListenerPosition() const override;

    // KeyedSound, when its object goes.
    void ForgetSound(KeyedSound* sound) override;

private:
    KeyedSound* FindWithClip(const std::string& key) const;
    AudioSource* Attach(GameObject* object, const std::string& path, const std::string& key, bool is3D,
                        float fadeOutDistance);
    void StartMusic(int index, float volume, float pitch);
    Sequence FadeInMusic(int index, float duration);
    void CancelFade();

    InstanceState<AudioSource*> _audioSource;  // the manager's own source (one-shots)
    InstanceState<std::unordered_map<std::string, KeyedSound*>> _soundTable;
    InstanceState<std::vector<AudioSource*>> _musicSourceList;
    InstanceState<std::vector<float>> _musicPitchList;  // parallel to _musicSourceList
    float _musicVolume = 1;
    float _listenerVolume = 1;
    InstanceState<SequenceHandle> _fadeHandle;
};
