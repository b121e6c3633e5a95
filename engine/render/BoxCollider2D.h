#pragma once
// A rectangle pick shape centred on the object (plus offset). Without an explicit size it takes
// the size of the sprite of the object's SpriteRenderer (1 x 1 without one).
#include "engine/render/Collider2D.h"

class BoxCollider2D : public Collider2D {
    QUILLBY_COMPONENT(BoxCollider2D)
public:
    BoxCollider2D() = default;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

    Vec2 GetSize() const;  // local units
    void SetSize(Vec2 size) {
        _size = size;
        _isSizeFromSprite = false;
    }

    Vec2 _size{1, 1};
    bool _isSizeFromSprite = true;

protected:
    bool ContainsLocal(Vec2 local) const override;
};
