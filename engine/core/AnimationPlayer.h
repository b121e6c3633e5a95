#pragma once
// Plays named keyframe clips (engine/core/AnimationClip.h) on its object and the objects below it.
// One clip plays at a time; Play samples its first pose at once, and the animation system
// advances it every frame after the tweens. Disabling the player stops it where it is.
// Scene properties: see engine/COMPONENTS.md.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class AnimationClip;
struct AnimationTrack;

class AnimationPlayer : public Component {
    QUILLBY_COMPONENT(AnimationPlayer)
public:
    AnimationPlayer() = default;
    // A copy has the clips and the playing state (it finds its own targets), not the callback.
    ~AnimationPlayer() override;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts a clip from its beginning (restarting it if it plays); onComplete runs when a clip
    // that does not loop reaches its end, not when it is stopped or replaced. False (logged)
    // when the player has no clip of that name.
    bool Play(const std::string& name, std::function<void()> onComplete = {});
    // Stops where it is, without the completion callback.
    void Stop();
    bool IsPlaying() const { return _isPlaying; }
    bool IsPlaying(const std::string& name) const;
    // Length in seconds; 0 (logged) for an unknown clip.
    float GetClipLength(const std::string& name) const;
    bool HasClip(const std::string& name) const { return FindClip(name) != nullptr; }
    const std::string& GetCurrentClipName() const;
    float GetTime() const { return _time; }                   // seconds into the current clip
    void AddClip(std::shared_ptr<const AnimationClip> clip);  // replaces a clip of the same name
    const std::string& GetPlayOnEnable() const { return _playOnEnable; }
    void SetPlayOnEnable(std::string name) { _playOnEnable = std::move(name); }

    // Animation system: moves the clip on by dt and applies the pose.
    void Advance(float dt);

private:
    struct Binding {
        const AnimationTrack* track = nullptr;
        GameObject* target = nullptr;          // null: not found at Play, skipped
        std::vector<uint16_t> childIndexList;  // route from the player's object, to check the target cheaply
    };
    const AnimationClip* FindClip(const std::string& name) const;
    void Bind();
    GameObject* CheckTarget(Binding& binding);
    void Apply(float time);
    void Finish();

    std::vector<std::shared_ptr<const AnimationClip>> _clipList;
    std::string _playOnEnable;
    const AnimationClip* _current = nullptr;
    float _time = 0;
    bool _isPlaying = false;
    InstanceState<bool> _isBound;
    InstanceState<std::function<void()>> _onComplete;
    InstanceState<std::vector<Binding>> _bindingList;
};
