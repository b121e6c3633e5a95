#pragma once
// A picture sequence: loops through its frames on the world SpriteRenderer of its object, one
// frame every 1 / frameRate seconds of game time; after the last frame comes frame 0 again.
//
// Scene properties: "frames": ["Sprites/...", ...], "frameRate" (60).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class Sprite;
class SpriteRenderer;

class TempSequenceAnimator : public Component {
    QUILLBY_COMPONENT(TempSequenceAnimator)
public:
    TempSequenceAnimator() = default;
    TempSequenceAnimator(const TempSequenceAnimator& o) = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Awake() override;
    void OnEnable() override;  // starts again from frame 0
    void Update() override;

    int GetCurrentFrameIndex() const { return _currentFrameIndex; }
    int GetMaxFrameIndex() const { return static_cast<int>(_effectSprite.size()); }

private:
    void ShowFrame();

    std::vector<Sprite*> _effectSprite;
    int _frameRate = 60;
    float _tick = 1.0f / 60;
    InstanceState<SpriteRenderer*> _spriteRenderer;
    InstanceState<float> _animationTime;
    InstanceState<int> _currentFrameIndex;
};
