#include "services/TesselAudioManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Preferences.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(TesselAudioManager)

namespace {
constexpr const char* kBgmMuteKey = "IsBgmMute";
constexpr const char* kSfxMuteKey = "IsSfxMute";
}  // namespace

void TesselAudioManager::Awake() {
    // The start-up scene loaded again: the player kept from the first load serves on.
    if (!ClaimKeptSharedInstance("AUDIO")) return;
    GameObject* owner = GetGameObject();
    // Slot i gets the source named by entry i of the name table. The getters cast an enum value
    // straight to an index, so both must keep the same order.
    for (int i = 0; i < kBgmTypeCount; ++i)
        _bgmAudioSource.Get()[i] = owner->RequireComponent<AudioSource>("Bgm/" + std::string(kBgmTypeNames[i]));
    for (int i = 0; i < kSfxTypeCount; ++i)
        _sfxAudioSource.Get()[i] = owner->RequireComponent<AudioSource>("Sfx/" + std::string(kSfxTypeNames[i]));
}

void TesselAudioManager::OnDestroy() { ReleaseSharedInstance(); }

AudioSource* TesselAudioManager::GetBgmAudioSource(BgmType type) const {
    // An enum variable can hold a number outside its named values, so both ends are checked before
    // the array is read.
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < kBgmTypeCount ? _bgmAudioSource.Get()[index] : nullptr;
}

AudioSource* TesselAudioManager::GetSfxAudioSource(SfxType type) const {
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < kSfxTypeCount ? _sfxAudioSource.Get()[index] : nullptr;
}

void TesselAudioManager::SwitchBgm(int index) {
    // An index that matches no slot starts nothing and still stops every track. A slot without a
    // source is skipped.
    for (int i = 0; i < kBgmTypeCount; ++i) {
        AudioSource* source = _bgmAudioSource.Get()[i];
        if (!source) continue;
        if (i == index) source->Play();
        else source->Stop();
    }
}

void TesselAudioManager::CancelRelay() {
    // The handle is emptied after the stop, so a second cancel finds nothing to stop.
    if (_relayHandle.Get().IsValid()) StopSequence(_relayHandle.Get());
    _relayHandle.Get() = {};
}

bool TesselAudioManager::IsRelayWaiting() const {
    return _relayHandle.Get().IsValid() && SequenceScheduler::IsRunning(_relayHandle.Get());
}

void TesselAudioManager::PlayBgm(BgmType type) {
    // A later explicit choice wins over the second step of an older relay.
    CancelRelay();
    SwitchBgm(static_cast<int>(type));
}

void TesselAudioManager::PlaySfx(SfxType type) {
    if (AudioSource* source = GetSfxAudioSource(type)) source->Play();
}

void TesselAudioManager::StopSfx(SfxType type) {
    if (AudioSource* source = GetSfxAudioSource(type)) source->Stop();
}

void TesselAudioManager::SetBgmVolume(float volume) {
    for (AudioSource* source : _bgmAudioSource.Get())
        if (source) source->SetVolume(volume);
}

void TesselAudioManager::SetSfxVolume(float volume) {
    for (AudioSource* source : _sfxAudioSource.Get())
        if (source) source->SetVolume(volume);
}

void TesselAudioManager::SetBgmMute(bool isMute) {
    if (!Preferences::GetSharedInstance().SetInt(kBgmMuteKey, isMute ? 1 : 0))
        Log::Info("AUDIO: the music switch is not stored; the next start uses the stored one");
    for (AudioSource* source : _bgmAudioSource.Get())
        if (source) source->SetMute(isMute);
}

bool TesselAudioManager::IsBgmMute() const { return Preferences::GetSharedInstance().GetInt(kBgmMuteKey, 0) != 0; }

void TesselAudioManager::SetSfxMute(bool isMute) {
    if (!Preferences::GetSharedInstance().SetInt(kSfxMuteKey, isMute ? 1 : 0))
        Log::Info("AUDIO: the sound switch is not stored; the next start uses the stored one");
    for (AudioSource* source : _sfxAudioSource.Get())
        if (source) source->SetMute(isMute);
}

bool TesselAudioManager::IsSfxMute() const { return Preferences::GetSharedInstance().GetInt(kSfxMuteKey, 0) != 0; }

void TesselAudioManager::RelayPlayBgm(BgmType firstBgm, BgmType secondBgm, float delay) {
    // The sequence takes no arguments and reads these fields as it runs, the second track only
    // after the wait. An older relay must therefore be cancelled before the new one starts, or it
    // would wake on its own delay and switch to the new second track too early.
    _firstBgm = firstBgm;
    _secondBgm = secondBgm;
    _delay = delay;
    CancelRelay();
    _relayHandle.Get() = StartSequence(RelayPlayBgmSequence());
}

Sequence TesselAudioManager::RelayPlayBgmSequence() {
    SwitchBgm(static_cast<int>(_firstBgm));
    co_await Wait(_delay);
    // Past the wait: a PlayBgm from here on must not try to cancel this finished relay.
    _relayHandle.Get() = {};
    SwitchBgm(static_cast<int>(_secondBgm));
}
