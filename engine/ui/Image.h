#pragma once
// A picture in a UI rect: sprite (none draws a filled rect of the colour), colour (tint),
// fill amount 0..1 with a fill method (Horizontal from the left or right, Vertical from the
// bottom or top, by fillOrigin 0 or 1), preserveAspect (fits the sprite's proportions inside the
// rect, centred), raycastTarget (default true; transparent images still take the pointer).
#include "engine/core/Colorable.h"
#include "engine/ui/UiGraphic.h"

class Sprite;

class Image : public UiGraphic, public Colorable, public SpriteHolder {
    QUILLBY_COMPONENT(Image)
public:
    enum class FillMethod { Horizontal, Vertical };

    Image() = default;
    Image(const Image& o) = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Draw(const UiDrawContext& context) override;

    Sprite* GetSprite() const override { return _sprite; }
    void SetSprite(Sprite* sprite) override { _sprite = sprite; }
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }

    float GetFillAmount() const { return _fillAmount; }
    void Describe(nlohmann::ordered_json& out) const override { out["fill"] = _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool IsPreserveAspect() const { return _isPreserveAspect; }
    void SetPreserveAspect(bool preserve) { _isPreserveAspect = preserve; }
    // Sizes the rect to the sprite's source pixels (1 source pixel = 1 canvas unit); the anchors
    // become a point (anchorMax = anchorMin).
    void SetNativeSize();

    // The part of the local rect drawn and the matching part of the picture (0..1 from its top
    // left), after preserveAspect and the fill.
    void GetDrawnRect(const Rect& localRect, Rect& drawn, Rect& sourceUv) const;

private:
    Sprite* _sprite = nullptr;
    Color _color{1, 1, 1, 1};
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _isPreserveAspect = false;
};
