#pragma once
// Switches the picture of the UI Image on its object among the sprites given in the scene data.
//
// Scene properties: "sprites": ["Sprites/...", ...].
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class Image;
class Sprite;

class SpriteChangeController : public Component {
    QUILLBY_COMPONENT(SpriteChangeController)
public:
    SpriteChangeController() = default;
    SpriteChangeController(const SpriteChangeController& o) = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Awake() override;

    // Shows sprite `index` and remembers the index; isSetNativeSize sizes the image to the
    // picture's source pixels. An index out of range is logged and changes nothing.
    void SetSprite(int index, bool isSetNativeSize);
    int GetSpriteIndex() const { return _spriteIndex; }
    size_t GetSpriteCount() const { return _sprite.size(); }

private:
    std::vector<Sprite*> _sprite;
    InstanceState<int> _spriteIndex;
    InstanceState<Image*> _image;
};
