#pragma once
// The game's one sound player: every sound is requested by naming a cue (SfxType) or a track
// (BgmType). Each cue and track has exactly one audio source, taken from the scene below the
// manager's object ("Bgm/<BgmType name>", "Sfx/<SfxType name>", see
// assets/Prefabs/TesselAudioManager.json); clips, base volumes and loop flags are scene data.
// Playing a cue that still sounds restarts it. Also owns the persistent mute switches
// ("IsBgmMute", "IsSfxMute") and the relay of one track into another. A cue never changes game
// state. Placed in the start-up scene (from "Prefabs/TesselAudioManager", never created bare):
// the first instance registers itself and survives scene loads, a later one removes itself.
// Screens and the board cue through Cue, which does nothing while no player exists.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "services/BgmType.h"
#include "services/SfxType.h"

class AudioSource;

class TesselAudioManager : public Component, public SharedInstance<TesselAudioManager> {
    QUILLBY_COMPONENT(TesselAudioManager)
public:
    void Awake() override;
    void OnDestroy() override;

    // Cancels a waiting relay, starts the track from the beginning and stops the others.
    void PlayBgm(BgmType type);
    // Starts the cue from the beginning; other cues keep sounding.
    void PlaySfx(SfxType type);
    void StopSfx(SfxType type);
    // The cue through the scene's sound player when there is one; a no-op without it (screens and
    // the board are tested without sound).
    static void Cue(SfxType type) {
        if (_sharedInstance) _sharedInstance->PlaySfx(type);
    }
    // Volume 0..1 of all music (all effect) sources; not stored, mute flags untouched.
    void SetBgmVolume(float volume);
    void SetSfxVolume(float volume);
    // Stores the switch ("IsBgmMute" / "IsSfxMute" as 1 or 0) and applies it to the sources.
    void SetBgmMute(bool isMute);
    bool IsBgmMute() const;  // stored switch, off when absent
    void SetSfxMute(bool isMute);
    bool IsSfxMute() const;
    // Plays firstBgm now and secondBgm after delay seconds of game time; replaces a relay that
    // is still waiting.
    void RelayPlayBgm(BgmType firstBgm, BgmType secondBgm, float delay);

    // The source of a track or cue; null for a value outside the enumeration or a source missing
    // from the scene data.
    AudioSource* GetBgmAudioSource(BgmType type) const;
    AudioSource* GetSfxAudioSource(SfxType type) const;
    bool IsRelayWaiting() const;

private:
    Sequence RelayPlayBgmSequence();
    // Starts the source at index and stops every other music source.
    void SwitchBgm(int index);
    void CancelRelay();

    InstanceState<std::array<AudioSource*, kBgmTypeCount>> _bgmAudioSource;  // one per BgmType, in order
    InstanceState<std::array<AudioSource*, kSfxTypeCount>> _sfxAudioSource;  // one per SfxType, in order
    BgmType _firstBgm = BgmType::GameBgm;
    BgmType _secondBgm = BgmType::GameBgm;
    float _delay = 0;  // seconds
    InstanceState<SequenceHandle> _relayHandle;
};
