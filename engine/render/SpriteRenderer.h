#pragma once
// Draws a sprite at its object's world transform: centred on the object, 100 source pixels per
// world unit times the world scale. A negative scale flips like the flip flags. Drawing order:
// sorting order ascending, then z descending (a smaller z is nearer, drawn in front), then tree
// order.
#include "engine/core/Colorable.h"
#include "engine/core/Component.h"

class SpriteRenderer : public Component, public Colorable, public SpriteHolder {
    QUILLBY_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;

    Sprite* GetSprite() const override { return _sprite; }
    void SetSprite(Sprite* sprite) override { _sprite = sprite; }  // null draws nothing
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }
    bool IsFlipX() const { return _isFlipX; }
    void SetFlipX(bool flip) { _isFlipX = flip; }
    bool IsFlipY() const { return _isFlipY; }
    void SetFlipY(bool flip) { _isFlipY = flip; }
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // World size of the drawn picture (sprite world size times the absolute world scale);
    // (0, 0) without a sprite.
    Vec2 GetWorldSize() const;

protected:
    void JoinLists() override;
    void LeaveLists() override { _drawSlot.Leave(); }

public:
    Sprite* _sprite = nullptr;
    Color _color = Color::White();  // multiplies the picture, alpha included
    bool _isFlipX = false;
    bool _isFlipY = false;
    int _sortingOrder = 0;
    ListSlot _drawSlot;  // in the render system's draw list
};
