#pragma once
// Runs the audio each frame (OnAudio): lets the backend collect finished sounds, forgets ended
// sounds on the sources, and halts all sound while the app is in the background. Sources
// register themselves; the system adds itself to the engine with its first source.
#include <vector>

#include "engine/core/EngineSystem.h"

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    static constexpr int kOrder = 200;
    static AudioSystem& Get();

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    size_t GetSourceCount() const { return _sourceList.size(); }

    void OnAudio() override;

private:
    AudioSystem() = default;
    std::vector<AudioSource*> _sourceList;
    bool _isAdded = false;
    bool _isPaused = false;
};
