#include "engine/core/AnimationSystem.h"

#include <algorithm>

#include "engine/core/AnimationPlayer.h"
#include "engine/core/Engine.h"

void AnimationSystem::Add(AnimationPlayer* player) {
    if (!_isAdded) {
        Engine::GetSharedInstance().AddSystem(this, kOrder);
        _isAdded = true;
    }
    if (std::find(_playerList.begin(), _playerList.end(), player) == _playerList.end()) _playerList.push_back(player);
}

void AnimationSystem::Remove(AnimationPlayer* player) {
    std::erase(_playerList, player);
    // A player removed during this frame's walk is skipped by it.
    std::replace(_stepList.begin(), _stepList.end(), player, static_cast<AnimationPlayer*>(nullptr));
}

void AnimationSystem::OnAnimate(float dt) {
    // Completion callbacks may start, stop or destroy players: walk a copy.
    _stepList.assign(_playerList.begin(), _playerList.end());
    for (size_t i = 0; i < _stepList.size(); ++i) {
        if (AnimationPlayer* player = _stepList[i]) player->Advance(dt);
    }
    _stepList.clear();
}
