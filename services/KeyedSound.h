#pragma once
// One keyed sound of AudioManager, on the object that carries its AudioSource: the base volume,
// the pitch and, for a 3D sound, the linear roll-off from 5 units to the fade-out distance
// around the listener (the AudioManager object). Each frame the source is set to what is heard:
// base volume x listener volume x roll-off. Leaves AudioManager's table when its object goes
// (a 3D sound attached to a parent goes with the parent).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class AudioSource;

class KeyedSound : public Component {
    QUILLBY_COMPONENT(KeyedSound)
public:
    static constexpr float kMinDistance = 5;  // full volume up to here (world units)

    void Awake() override;  // binds the source on the same object (a copy binds its own)
    void Update() override;
    void OnDestroy() override;

    // Heard volume factor of a 3D sound at distance from the listener: 1 up to kMinDistance,
    // falling linearly to 0 at fadeOutDistance.
    static float GetRollOff(float distance, float fadeOutDistance);
    // Sets the source's volume to what is heard now.
    void ApplyVolume();

    std::string _key;
    InstanceState<AudioSource*> _source;  // on the same object
    float _volume = 1;                    // base volume 0..1
    float _pitch = 1;                     // 0 halts the sound (the engine plays at normal speed only)
    bool _is3D = false;
    float _fadeOutDistance = 0;
    bool _isPaused = false;
};
