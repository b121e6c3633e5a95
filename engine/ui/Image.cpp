#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiRender.h"

QUILLBY_REGISTER_COMPONENT(Image)

void Image::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "sprite", _sprite);
    ctx.Read(props, "color", _color);
    float fill = _fillAmount;
    if (ctx.Read(props, "fillAmount", fill)) SetFillAmount(fill);
    ctx.ReadEnum(props, "fillMethod", _fillMethod, {"Horizontal", "Vertical"});
    if (ctx.Read(props, "fillOrigin", _fillOrigin) && _fillOrigin != 0 && _fillOrigin != 1) {
        ctx.Error("fillOrigin must be 0 or 1");
        _fillOrigin = 0;
    }
    ctx.Read(props, "preserveAspect", _isPreserveAspect);
    ctx.Read(props, "raycastTarget", _isRaycastTarget);
    ctx.Read(props, "raycastPadding", _raycastPadding);
    bool isNativeSize = false;
    if (ctx.Read(props, "nativeSize", isNativeSize) && isNativeSize) SetNativeSize();
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!_sprite || !_gameObject) return;
    if (auto* rt = _gameObject->GetComponent<RectTransform>()) {
        // Point anchors, so the size delta is the size.
        rt->SetAnchorMax(rt->GetAnchorMin());
        rt->SetSizeDelta(_sprite->GetSourceSize());
    }
}

void Image::GetDrawnRect(const Rect& localRect, Rect& drawn, Rect& sourceUv) const {
    drawn = localRect;
    sourceUv = {0, 0, 1, 1};
    if (_isPreserveAspect && _sprite) {
        Vec2 size = _sprite->GetSourceSize();
        if (size.x > 0 && size.y > 0 && drawn.w > 0 && drawn.h > 0) {
            float aspect = size.x / size.y;
            // The rect is wider than the picture, so the height decides: a 100 x 100 sprite in a
            // 300 x 200 rect is drawn 200 wide and moved right by 50.
            if (drawn.w / drawn.h > aspect) {
                float w = drawn.h * aspect;
                drawn.x += (drawn.w - w) * 0.5f;
                drawn.w = w;
            } else {
                float h = drawn.w / aspect;
                drawn.y += (drawn.h - h) * 0.5f;
                drawn.h = h;
            }
        }
    }
    float f = _fillAmount;
    if (f >= 1) return;
    if (_fillMethod == FillMethod::Horizontal) {
        // The fill cuts the already fitted rect. With origin 1, fill 0.25 and width 200, x moves
        // by 150 and the width becomes 50, showing the picture from 0.75 to its right edge.
        if (_fillOrigin == 1) {
            drawn.x += drawn.w * (1 - f);
            sourceUv.x = 1 - f;
        }
        drawn.w *= f;
        sourceUv.w = f;
    } else {
        // Local y runs up, picture rows run down from the top.
        if (_fillOrigin == 1) {
            drawn.y += drawn.h * (1 - f);
        } else {
            sourceUv.y = 1 - f;
        }
        drawn.h *= f;
        sourceUv.h = f;
    }
}

void Image::Draw(const UiDrawContext& context) {
    Color color{_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b,
                _color.a * _stateTint.a * context._alpha};
    if (color.a <= 0 || _fillAmount <= 0) return;
    Rect drawn, uv;
    GetDrawnRect(context._localRect, drawn, uv);
    UiRender::DrawLocalRect(context._toScreen, drawn, uv, _sprite, 0, color);
}
