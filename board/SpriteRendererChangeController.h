#pragma once
// Switches the picture of the world SpriteRenderer on its object among the sprites given in the
// scene data (the park's season pictures: index 0 normal, 1 winter).
//
// Scene properties: "sprites": ["Sprites/...", ...].
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class Sprite;
class SpriteRenderer;

class SpriteRendererChangeController : public Component {
    QUILLBY_COMPONENT(SpriteRendererChangeController)
public:
    SpriteRendererChangeController() = default;
    SpriteRendererChangeController(const SpriteRendererChangeController& o) = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Awake() override;

    // Shows sprite `spriteIndex`; an index out of range is logged and changes nothing.
    void SetSprite(int spriteIndex);
    int GetSpriteIndex() const { return _spriteIndex; }
    size_t GetSpriteCount() const { return _sprite.size(); }

private:
    std::vector<Sprite*> _sprite;
    InstanceState<int> _spriteIndex;
    InstanceState<SpriteRenderer*> _spriteRenderer;
};
