#include "engine/core/AnimationPlayer.h"

#include <cmath>

#include "engine/core/AnimationClip.h"
#include "engine/core/AnimationSystem.h"
#include "engine/core/Colorable.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(AnimationPlayer)

namespace {
// Float game time reaches a key time a hair late or early; treat that as reached.
constexpr float kTimeTolerance = 1e-6f;

// "Child/Sub" gives "Sub"; a path without a slash is returned whole. The view points into path, so
// path must outlive it.
std::string_view LastSegment(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}
// The child indices leading from `self` down to `target`, one of its descendants.
void RecordRoute(const GameObject* self, GameObject* target, std::vector<uint16_t>& route) {
    route.clear();
    // Walks upward and inserts at the front, so the route reads from the top down: child 2 of our
    // child 0 gives {0, 2}. A target that is not below self would run the walk past the root to a
    // null parent.
    for (GameObject* o = target; o != self; o = o->GetParent())
        route.insert(route.begin(), static_cast<uint16_t>(o->GetSiblingIndex()));
}
}  // namespace

AnimationPlayer::~AnimationPlayer() {
    if (_isPlaying) AnimationSystem::GetSharedInstance().Remove(this);
}

void AnimationPlayer::Load(const nlohmann::json& props, LoadContext& ctx) {
    auto clips = props.find("clips");
    if (clips != props.end()) {
        if (!clips->is_array()) {
            ctx.Error("\"clips\" must be a list");
        } else {
            for (const auto& data : *clips)
                if (auto clip = AnimationClip::Load(data, ctx)) AddClip(std::move(clip));
        }
    }
    // Checked after the clips are added, because FindClip searches them. An unknown name is
    // reported but kept, so OnEnable will try it and Play will log it again.
    if (ctx.Read(props, "playOnEnable", _playOnEnable) && !_playOnEnable.empty() && !FindClip(_playOnEnable)) {
        ctx.Error("playOnEnable: no clip \"" + _playOnEnable + "\"");
    }
}

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (auto& existing : _clipList) {
        if (existing->GetName() == clip->GetName()) {
            // Replacing the clip that is playing ends playback without its callback; the new one
            // does not start by itself.
            if (_current == existing.get()) Stop();
            existing = std::move(clip);
            return;
        }
    }
    _clipList.push_back(std::move(clip));
}

const AnimationClip* AnimationPlayer::FindClip(const std::string& name) const {
    for (auto& clip : _clipList)
        if (clip->GetName() == name) return clip.get();
    return nullptr;
}

void AnimationPlayer::OnEnable() {
    if (!_playOnEnable.empty()) {
        Play(_playOnEnable);
    } else if (_isPlaying) {
        // A copy made while its original played carries on (its targets are found again).
        AnimationSystem::GetSharedInstance().Add(this);
    }
}

// Stop clears _isPlaying, so enabling again does not resume the clip; only a playOnEnable clip
// starts, from its beginning.
void AnimationPlayer::OnDisable() { Stop(); }

void AnimationPlayer::OnDestroy() {
    Stop();
    _onComplete = nullptr;
}

bool AnimationPlayer::Play(const std::string& name, std::function<void()> onComplete) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        std::string owner = GetGameObject() ? GetGameObject()->GetPath() : std::string("?");
        Log::Error("ANIMATION: [" + owner + "] no clip \"" + name + "\"");
        return false;
    }
    _current = clip;
    _time = 0;
    _isPlaying = true;
    _isBound = false;
    _onComplete = std::move(onComplete);
    AnimationSystem::GetSharedInstance().Add(this);
    Apply(0);
    return true;
}

void AnimationPlayer::Stop() {
    if (!_isPlaying) return;
    _isPlaying = false;
    _onComplete = nullptr;
    AnimationSystem::GetSharedInstance().Remove(this);
}

bool AnimationPlayer::IsPlaying(const std::string& name) const {
    return _isPlaying && _current && _current->GetName() == name;
}

float AnimationPlayer::GetClipLength(const std::string& name) const {
    if (const AnimationClip* clip = FindClip(name)) return clip->GetLength();
    std::string owner = GetGameObject() ? GetGameObject()->GetPath() : std::string("?");
    Log::Error("ANIMATION: [" + owner + "] no clip \"" + name + "\"");
    return 0;
}

const std::string& AnimationPlayer::GetCurrentClipName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return _current ? _current->GetName() : kNone;
}

void AnimationPlayer::Bind() {
    _isBound = true;
    _bindingList->clear();
    GameObject* self = GetGameObject();
    if (!_current || !self) return;
    for (const AnimationTrack& track : _current->GetTrackList()) {
        Binding binding;
        // Points into the clip's own track list, which has to stay unchanged while the binding is
        // in use.
        binding.track = &track;
        binding.target = track.path.empty() ? self : self->Find(track.path);
        if (!binding.target) {
            Log::Error("ANIMATION: [" + self->GetPath() + "] clip \"" + _current->GetName() + "\": not found: \"" +
                       track.path + "\"");
        } else {
            RecordRoute(self, binding.target, binding.childIndexList);
        }
        // A track without a target is listed too, but CheckTarget skips it from then on. The error
        // is logged once per binding instead of every frame, and an object created later under
        // that path is picked up only by the next Play.
        _bindingList->push_back(std::move(binding));
    }
}

GameObject* AnimationPlayer::CheckTarget(Binding& binding) {
    if (!binding.target) return nullptr;
    GameObject* self = GetGameObject();
    if (binding.track->path.empty()) return self;
    // Walk the remembered route from our object: only live objects are touched, so a target
    // destroyed meanwhile is noticed without reading it.
    GameObject* o = self;
    for (uint16_t index : binding.childIndexList) {
        if (index >= o->GetChildCount()) {
            o = nullptr;
            break;
        }
        o = o->GetChild(index);
    }
    // Comparing addresses does not read the old target. The name is compared as well, because a
    // new object could occupy the same address and place, or the target could have been renamed.
    if (o && o == binding.target && !o->IsDestroyed() && o->GetName() == LastSegment(binding.track->path)) return o;
    // Moved among its siblings, replaced or gone: look it up by path again.
    binding.childIndexList.clear();
    binding.target = self->Find(binding.track->path);
    if (binding.target && binding.target->IsDestroyed()) binding.target = nullptr;
    // The null target stays in the binding, so this track is off until the next Bind.
    if (!binding.target) return nullptr;
    RecordRoute(self, binding.target, binding.childIndexList);
    return binding.target;
}

// Tracks are applied in clip order, so when two write the same property of one object, the later
// one wins.
void AnimationPlayer::Apply(float time) {
    if (!_isBound) Bind();
    for (Binding& binding : _bindingList.Get()) {
        GameObject* target = CheckTarget(binding);
        if (!target) continue;
        const AnimationTrack& track = *binding.track;
        float v[4];
        switch (track.property) {
            case AnimationProperty::Position: {
                track.Sample(time, v);
                Vec3 p = target->GetLocalPosition();
                // With two values the object keeps its own z: a key [0.3, 5, 7] moves only x and
                // y.
                target->SetLocalPosition({v[0], v[1], track.valueCount == 3 ? v[2] : p.z});
                break;
            }
            case AnimationProperty::Scale: {
                track.Sample(time, v);
                Vec3 s = target->GetLocalScale();
                // One value scales x and y alike; z (depth) changes only when keyed.
                if (track.valueCount == 1) target->SetLocalScale({v[0], v[0], s.z});
                else target->SetLocalScale({v[0], v[1], track.valueCount == 3 ? v[2] : s.z});
                break;
            }
            case AnimationProperty::Rotation:
                track.Sample(time, v);
                target->SetLocalRotation(v[0]);
                break;
            case AnimationProperty::Color:
            case AnimationProperty::Alpha: {
                track.Sample(time, v);
                for (auto& component : target->GetComponents()) {
                    if (component->_isDestroyed) continue;
                    auto* colorable = dynamic_cast<Colorable*>(component.get());
                    if (!colorable) continue;
                    // Starts from the present colour and changes just the keyed parts, so a
                    // three-value colour track and an alpha track can run on the same object
                    // without undoing each other.
                    Color c = colorable->GetColor();
                    if (track.property == AnimationProperty::Alpha) {
                        c.a = v[0];
                    } else {
                        c.r = v[0];
                        c.g = v[1];
                        c.b = v[2];
                        if (track.valueCount == 4) c.a = v[3];
                    }
                    colorable->SetColor(c);
                }
                break;
            }
            case AnimationProperty::Active: {
                // With a key at 0.3 and a time of 0.2999995, the tolerance lifts the lookup to
                // 0.3000005 and the key counts. Without it the switch would come a frame late.
                bool active = track.StepKey(time + kTimeTolerance).values[0] != 0;
                if (target->IsActiveSelf() != active) target->SetActive(active);
                break;
            }
            case AnimationProperty::Sprite: {
                Sprite* sprite = track.StepKey(time + kTimeTolerance).sprite;
                for (auto& component : target->GetComponents()) {
                    if (component->_isDestroyed) continue;
                    auto* holder = dynamic_cast<SpriteHolder*>(component.get());
                    // Setting the sprite only on a difference avoids repeating the call every
                    // frame while a step holds.
                    if (holder && holder->GetSprite() != sprite) holder->SetSprite(sprite);
                }
                break;
            }
        }
        // An active key may have switched our own object off, which stops the clip.
        if (!_isPlaying) return;
    }
}

void AnimationPlayer::Advance(float dt) {
    if (!_isPlaying || !_current) return;
    if (!IsActiveAndEnabled()) return;
    _time += dt;
    const float length = _current->GetLength();
    // A looping clip of length 0 is left to the ending branch below, since fmod by zero gives no
    // usable time; it finishes on its first advance.
    if (_current->IsLoop() && length > 0) {
        // Keeps the overshoot so that loops do not drift: at length 0.3, a time of 0.31 continues
        // from 0.01.
        if (_time >= length - kTimeTolerance) _time = std::fmod(_time, length);
        // A time just under the length, such as 0.2999995 of 0.3, passes through fmod unchanged
        // and is sent to the start here.
        if (_time >= length - kTimeTolerance) _time = 0;
        Apply(_time);
        return;
    }
    if (_time >= length - kTimeTolerance) {
        // Clamped so that the last pose is the one at exactly the length, however far the frame
        // overshot.
        _time = length;
        Apply(length);
        // If the final pose switched our own object off, Stop has already dropped the callback and
        // the clip does not count as completed.
        if (_isPlaying) Finish();
        return;
    }
    Apply(_time);
}

void AnimationPlayer::Finish() {
    _isPlaying = false;
    AnimationSystem::GetSharedInstance().Remove(this);
    // The callback may play another clip on this player.
    std::function<void()> callback = std::move(_onComplete.Get());
    _onComplete = nullptr;
    if (callback) callback();
}
