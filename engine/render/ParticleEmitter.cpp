#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

QUILLBY_REGISTER_COMPONENT(ParticleEmitter)

namespace {
constexpr int kMaxParticlesLimit = 10000;

// Reads a number or a [min, max] pair.
void ReadRange(const nlohmann::json& props, const char* key, LoadContext& ctx, float& lo, float& hi) {
    auto it = props.find(key);
    if (it == props.end()) return;
    // Beyond the float range a conversion is undefined: such numbers are held to it here and
    // to the effect's own range afterwards.
    auto number = [](const nlohmann::json& v) {
        return static_cast<float>(std::clamp(v.get<double>(), double{-FLT_MAX}, double{FLT_MAX}));
    };
    if (it->is_number()) {
        lo = hi = number(*it);
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        lo = number((*it)[0]);
        hi = number((*it)[1]);
        if (hi < lo) std::swap(lo, hi);
    } else {
        ctx.Error(std::string("\"") + key + "\" must be a number or [min, max]");
    }
}

constexpr float kMaxRate = 10000;         // particles per second (the most an emitter holds)
constexpr float kMaxSeconds = 3600;       // an effect's duration and a particle's lifetime
constexpr float kMaxWorldValue = 100000;  // speeds, areas, gravity and scales, world units
constexpr float kMaxDegrees = 36000;      // angles and turning speeds

// Keeps a value read from a file within [lo, hi] (a value that is not a number becomes lo); a
// value moved is logged with its key.
void ClampRead(LoadContext& ctx, const char* key, float& value, float lo, float hi) {
    const float kept = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (kept == value) return;
    char line[160];
    std::snprintf(line, sizeof line, "\"%s\" %g is outside %g to %g; %g is used", key, static_cast<double>(value),
                  static_cast<double>(lo), static_cast<double>(hi), static_cast<double>(kept));
    ctx.Error(line);
    value = kept;
}

uint32_t NextSeed() {
    // Each emitter gets its own stream; the sequence of streams is the same on every run.
    static uint32_t counter = 0;
    // Each step is reversible in 32 bits, so different counter values give different seeds.
    uint32_t x = ++counter * 0x9e3779b9u;
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    // NextRandom would stay at zero for good if it started there.
    return x ? x : 1;
}
}  // namespace

void ParticleEmitter::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "sprite", _sprite);
    ctx.Read(props, "sortingOrder", _sortingOrder);
    ctx.Read(props, "playOnEnable", _isPlayOnEnable);
    ctx.Read(props, "worldSpace", _isWorldSpace);
    ctx.Read(props, "duration", _duration);
    ctx.Read(props, "rate", _rate);
    ctx.Read(props, "burst", _burst);
    int maxParticles = _maxParticles;
    if (ctx.Read(props, "maxParticles", maxParticles)) {
        if (maxParticles < 0 || maxParticles > kMaxParticlesLimit) {
            ctx.Error("maxParticles must be between 0 and " + std::to_string(kMaxParticlesLimit));
            maxParticles = std::clamp(maxParticles, 0, kMaxParticlesLimit);
        }
        _maxParticles = maxParticles;
    }
    ReadRange(props, "lifetime", ctx, _lifetimeMin, _lifetimeMax);
    ReadRange(props, "speed", ctx, _speedMin, _speedMax);
    ReadRange(props, "rotationSpeed", ctx, _rotationSpeedMin, _rotationSpeedMax);
    ctx.Read(props, "angle", _angle);
    ctx.Read(props, "spread", _spread);
    ctx.Read(props, "area", _area);
    ctx.Read(props, "gravity", _gravity);
    ctx.Read(props, "startScale", _startScale);
    ctx.Read(props, "endScale", _endScale);
    ctx.Read(props, "startColor", _startColor);
    ctx.Read(props, "endColor", _endColor);
    // Numbers from a file are held to what an effect can use: an emission rate of 1e308 would
    // otherwise reach the float-to-int conversion of the emitted count.
    ClampRead(ctx, "rate", _rate, 0, kMaxRate);
    int burst = std::clamp(_burst, 0, kMaxParticlesLimit);
    if (burst != _burst)
        ctx.Error("\"burst\" " + std::to_string(_burst) + " is outside 0 to " + std::to_string(kMaxParticlesLimit) +
                  "; " + std::to_string(burst) + " is used");
    _burst = burst;
    ClampRead(ctx, "duration", _duration, 0, kMaxSeconds);
    ClampRead(ctx, "lifetime", _lifetimeMin, 0, kMaxSeconds);
    ClampRead(ctx, "lifetime", _lifetimeMax, 0, kMaxSeconds);
    for (float* value : {&_speedMin, &_speedMax, &_area.x, &_area.y, &_gravity.x, &_gravity.y})
        ClampRead(ctx, "speed, area or gravity", *value, -kMaxWorldValue, kMaxWorldValue);
    for (float* value : {&_angle, &_spread, &_rotationSpeedMin, &_rotationSpeedMax})
        ClampRead(ctx, "angle, spread or rotationSpeed", *value, -kMaxDegrees, kMaxDegrees);
    ClampRead(ctx, "startScale", _startScale, -kMaxWorldValue, kMaxWorldValue);
    ClampRead(ctx, "endScale", _endScale, -kMaxWorldValue, kMaxWorldValue);
}

void ParticleEmitter::Awake() {
    // Seeds are handed out in the order emitters awake, so an emitter's stream depends on how many
    // woke before it.
    _randomState = NextSeed();
    _particleList.resize(static_cast<size_t>(_maxParticles));
}

void ParticleEmitter::SetMaxParticles(int count) {
    _maxParticles = std::clamp(count, 0, kMaxParticlesLimit);
    _particleList.resize(static_cast<size_t>(_maxParticles));
    // Shrinking cuts off the end of the array, so the newest particles are the ones lost.
    _liveCount = std::min(_liveCount, _maxParticles);
}

void ParticleEmitter::JoinLists() { RenderSystem::GetSharedInstance().AddDrawable(this, _drawSlot); }

void ParticleEmitter::OnEnable() {
    if (_isPlayOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    Stop();
    Clear();
}

void ParticleEmitter::Play() {
    // The buffer may not match yet, for example when Play is called before Awake has sized it.
    if (_particleList.size() != static_cast<size_t>(_maxParticles)) SetMaxParticles(_maxParticles);
    _isEmitting = true;
    _emitTime = 0;
    _emitCarry = 0;
    Emit(_burst);
    if (_rate <= 0) _isEmitting = false;  // a burst-only effect ends its emission at once
}

void ParticleEmitter::Stop() { _isEmitting = false; }

void ParticleEmitter::Clear() { _liveCount = 0; }

float ParticleEmitter::NextRandom() {
    uint32_t x = _randomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _randomState = x;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2 to the 24th. The
    // largest result is 16777215 / 16777216, so 1 is not reached.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Emit(int count) {
    Vec2 origin;
    // In world space the object's position is baked in at birth, so particles do not follow it
    // afterwards. Otherwise positions stay relative and GetParticleOrigin supplies the object's
    // position when they are read.
    if (_isWorldSpace && GetGameObject()) origin = GetGameObject()->GetWorldPosition().XY();
    for (int i = 0; i < count && _liveCount < _maxParticles; ++i) {
        Particle& p = _particleList[static_cast<size_t>(_liveCount++)];
        p._position = origin + Vec2(RandomRange(-0.5f, 0.5f) * _area.x, RandomRange(-0.5f, 0.5f) * _area.y);
        // Half the spread lies on each side of the angle: angle 90 with spread 60 gives directions
        // from 60 to 120 degrees.
        float direction = (_angle + RandomRange(-0.5f, 0.5f) * _spread) * kDegToRad;
        float speed = RandomRange(_speedMin, _speedMax);
        p._velocity = Vec2(std::cos(direction), std::sin(direction)) * speed;
        p._age = 0;
        // The floor keeps the division by lifetime in the scale and colour getters away from zero.
        p._lifetime = std::max(RandomRange(_lifetimeMin, _lifetimeMax), 1e-3f);
        p._rotation = 0;
        p._rotationSpeed = RandomRange(_rotationSpeedMin, _rotationSpeedMax);
    }
}

void ParticleEmitter::Update() { Simulate(Time::GetDeltaTime()); }

void ParticleEmitter::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move, keeping survivors in emission order (older ones are drawn first).
    int kept = 0;
    for (int i = 0; i < _liveCount; ++i) {
        Particle p = _particleList[static_cast<size_t>(i)];
        p._age += dt;
        // Survivors are copied down over the expired ones, so every live particle has an age below
        // its lifetime and its start-to-end fraction stays under 1.
        if (p._age >= p._lifetime) continue;
        // Velocity changes before position. From rest, gravity -10 and a step of 0.1 give velocity
        // -1 and a move of -0.1 in the first step.
        p._velocity = p._velocity + _gravity * dt;
        p._position = p._position + p._velocity * dt;
        p._rotation += p._rotationSpeed * dt;
        _particleList[static_cast<size_t>(kept++)] = p;
    }
    _liveCount = kept;

    if (!_isEmitting) return;
    float emitDt = dt;
    // Frame times summed in float fall just short of whole durations: allow a microsecond.
    if (_duration > 0 && _emitTime + dt >= _duration - 1e-6f) {
        // The last step emits only for the time left: at 0.95 of a 1 second duration, a step of
        // 0.1 counts as 0.05.
        emitDt = std::max(0.0f, _duration - _emitTime);
        _isEmitting = false;
    }
    _emitTime += dt;
    // The fraction is carried between frames so that low rates still emit. At rate 10 and steps of
    // 0.016 each frame adds 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
    _emitCarry += _rate * emitDt;
    int count = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(count);
    // Emission comes after the movement loop, so new particles show at their birth place and first
    // move in the next step.
    Emit(count);
}

Vec2 ParticleEmitter::GetParticleOrigin() const {
    return !_isWorldSpace && GetGameObject() ? GetGameObject()->GetWorldPosition().XY() : Vec2{0, 0};
}

float ParticleEmitter::GetParticleScale(int index) const {
    const Particle& p = GetParticle(index);
    float t = p._age / p._lifetime;
    return _startScale + (_endScale - _startScale) * t;
}

Color ParticleEmitter::GetParticleColor(int index) const {
    const Particle& p = GetParticle(index);
    return Color::Lerp(_startColor, _endColor, p._age / p._lifetime);
}
