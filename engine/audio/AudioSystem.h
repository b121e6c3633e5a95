#pragma once
// Runs the audio each frame (OnAudio): lets the backend collect finished sounds, forgets ended
// sounds on the sources, and halts all sound while the app is in the background. Sources
// register themselves; the system adds itself to the engine with its first source.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/SharedInstance.h"

class AudioSource;

class AudioSystem : public EngineSystem, public SharedInstance<AudioSystem, SharedLifetime::Program> {
public:
    static constexpr int kOrder = 200;
    // Never destroyed: objects destroyed with the scenes at exit still leave it.
    static constexpr bool kIsNeverDestroyed = true;

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    size_t GetSourceCount() const { return _sourceList.size(); }

    void OnAudio() override;

private:
    friend class SharedInstance<AudioSystem, SharedLifetime::Program>;
    AudioSystem() = default;
    std::vector<AudioSource*> _sourceList;
    bool _isAdded = false;
    bool _isPaused = false;
};
