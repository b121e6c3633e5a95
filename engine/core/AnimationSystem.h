#pragma once
// Advances every playing AnimationPlayer once per frame (OnAnimate, after the tweens). Players
// add themselves when they start a clip and leave when it ends; the system adds itself to the
// engine with its first player.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/SharedInstance.h"

class AnimationPlayer;

class AnimationSystem : public EngineSystem, public SharedInstance<AnimationSystem, SharedLifetime::Program> {
public:
    static constexpr int kOrder = 100;
    // Never destroyed: objects destroyed with the scenes at exit still leave it.
    static constexpr bool kIsNeverDestroyed = true;

    void Add(AnimationPlayer* player);
    void Remove(AnimationPlayer* player);
    size_t GetPlayingCount() const { return _playerList.size(); }

    void OnAnimate(float dt) override;

private:
    friend class SharedInstance<AnimationSystem, SharedLifetime::Program>;
    AnimationSystem() = default;
    std::vector<AnimationPlayer*> _playerList;
    std::vector<AnimationPlayer*> _stepList;  // this frame's players (the list changes while they run)
    bool _isAdded = false;
};
