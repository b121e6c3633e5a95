#pragma once
// A particle effect: sprites emitted at a rate and in bursts from a point or a rectangle around the
// object, flying in a cone of directions with a speed range under gravity, scaling and fading from
// start to end values over their lifetime. The particle buffer holds maxParticles and is allocated
// once; emission beyond it is dropped. Particles have their own random stream, so effects never
// shift the game's shared random sequence.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/Math.h"

class Sprite;

class ParticleEmitter : public Component {
    QUILLBY_COMPONENT(ParticleEmitter)
public:
    struct Particle {
        Vec2 _position;  // world units; relative to the object when not in world space
        Vec2 _velocity;  // world units per second
        float _age = 0;
        float _lifetime = 1;
        float _rotation = 0;       // degrees, counter-clockwise
        float _rotationSpeed = 0;  // degrees per second
    };

    ParticleEmitter() = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts emitting from the beginning: the burst at once, then `rate` per second for
    // `duration` seconds (0: until Stop; with rate 0 emission ends after the burst). Live
    // particles stay.
    void Play();
    void Stop();   // no new particles; live ones finish their lives
    void Clear();  // removes live particles
    bool IsPlaying() const { return _isEmitting; }
    bool IsAlive() const { return _isEmitting || _liveCount > 0; }
    // Advances the simulation by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    int GetParticleCount() const { return _liveCount; }
    const Particle& GetParticle(int index) const { return _particleList[static_cast<size_t>(index)]; }
    Vec2 GetParticleWorldPosition(int index) const { return GetParticle(index)._position + GetParticleOrigin(); }
    Vec2 GetParticleOrigin() const;  // added to particle positions: zero in world space, else the object's position
    float GetParticleScale(int index) const;  // times the sprite's world size and the object's scale
    Color GetParticleColor(int index) const;
    void SetMaxParticles(int count);  // reallocates; not for per-frame use
    int GetMaxParticles() const { return _maxParticles; }
    Sprite* GetSprite() const { return _sprite; }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    Sprite* _sprite = nullptr;
    int _sortingOrder = 0;
    bool _isPlayOnEnable = true;
    bool _isWorldSpace = true;                 // false: particles move with the object
    float _duration = 0;                       // seconds of emission; 0 emits until Stop
    float _rate = 10;                          // particles per second
    int _burst = 0;                            // particles emitted at once by Play
    float _lifetimeMin = 1, _lifetimeMax = 1;  // seconds
    float _speedMin = 1, _speedMax = 1;        // world units per second
    float _angle = 90;                         // centre of the emission cone, degrees counter-clockwise from +x
    float _spread = 360;                       // full width of the cone, degrees
    Vec2 _area{0, 0};                          // emission rectangle centred on the object, world units
    Vec2 _gravity{0, 0};                       // world units per second squared
    float _startScale = 1, _endScale = 1;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    float _rotationSpeedMin = 0, _rotationSpeedMax = 0;  // degrees per second

protected:
    void JoinLists() override;
    void LeaveLists() override { _drawSlot.Leave(); }

private:
    float NextRandom();  // [0, 1)
    float RandomRange(float lo, float hi) { return lo + (hi - lo) * NextRandom(); }
    void Emit(int count);

    std::vector<Particle> _particleList;  // sized _maxParticles; the first _liveCount are live
    int _maxParticles = 100;
    int _liveCount = 0;
    bool _isEmitting = false;
    float _emitTime = 0;
    float _emitCarry = 0;
    uint32_t _randomState = 0x9e3779b9u;
    ListSlot _drawSlot;  // in the render system's draw list
};
