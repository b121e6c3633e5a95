#pragma once
// A figure's named animations played on the world SpriteRenderer of its object, each a looping
// picture sequence (the Santa figure's walks seen from the back and the front). SetAnimation("")
// stops on the frame shown.
//
// Scene properties: "frameRate" (8), "animations": {"name": ["Sprites/...", ...], ...}.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class Sprite;
class SpriteRenderer;

class SkeletonAnimation : public Component {
    QUILLBY_COMPONENT(SkeletonAnimation)
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& o) = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Awake() override;
    void Update() override;

    // Starts the named animation from its first frame; "" stops. An unknown name is logged and
    // stops.
    void SetAnimation(const std::string& name);
    const std::string& GetAnimationName() const { return _animationName; }

private:
    void ShowFrame();

    std::vector<std::pair<std::string, std::vector<Sprite*>>> _animationList;
    int _frameRate = 8;
    InstanceState<SpriteRenderer*> _spriteRenderer;
    InstanceState<std::string> _animationName;
    InstanceState<int> _playingIndex{-1};
    InstanceState<int> _frameIndex;
    InstanceState<float> _animationTime;
};
