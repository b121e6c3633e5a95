#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

void AudioSystem::Register(AudioSource* source) {
    if (!_isAdded) {
        Engine::GetSharedInstance().AddSystem(this, kOrder);
        _isAdded = true;
    }
    if (std::find(_sourceList.begin(), _sourceList.end(), source) == _sourceList.end()) _sourceList.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    auto it = std::find(_sourceList.begin(), _sourceList.end(), source);
    if (it == _sourceList.end()) return;
    *it = _sourceList.back();
    // The last source has taken the freed slot, so list order is not kept.
    _sourceList.pop_back();
}

void AudioSystem::OnAudio() {
    AudioBackend& backend = AudioBackend::GetSharedInstance();
    const bool paused = Engine::GetSharedInstance().IsApplicationPaused() || !Engine::GetSharedInstance().IsFocused();
    if (paused != _isPaused) {
        _isPaused = paused;
        backend.SetPaused(paused);
    }
    backend.Update();
    for (AudioSource* source : _sourceList) source->Refresh();
}
