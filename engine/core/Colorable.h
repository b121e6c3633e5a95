#pragma once
// Components whose colour (tint, alpha) and picture animation clips and tweens can drive:
// SpriteRenderer, Image, Text, CanvasGroup (alpha only).
#include "engine/util/Math.h"

class Sprite;

class Colorable {
public:
    virtual ~Colorable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

class SpriteHolder {
public:
    virtual ~SpriteHolder() = default;
    virtual Sprite* GetSprite() const = 0;
    virtual void SetSprite(Sprite* sprite) = 0;
};
