#pragma once
// Advances every playing AnimationPlayer once per frame (OnAnimate, after the tweens). Players
// add themselves when they start a clip and leave when it ends; the system adds itself to the
// engine with its first player.
#include <vector>

#include "engine/core/EngineSystem.h"

class AnimationPlayer;

class AnimationSystem : public EngineSystem {
public:
    static constexpr int kOrder = 100;
    static AnimationSystem& Get();

    void Add(AnimationPlayer* player);
    void Remove(AnimationPlayer* player);
    size_t GetPlayingCount() const { return _playerList.size(); }

    void OnAnimate(float dt) override;

private:
    AnimationSystem() = default;
    std::vector<AnimationPlayer*> _playerList;
    std::vector<AnimationPlayer*> _stepList;  // this frame's players (the list changes while they run)
    bool _isAdded = false;
};
