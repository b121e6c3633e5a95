#pragma once
// The layout box of a UI object in canvas units (reference pixels of the 1125 x 2436 canvas,
// y up). Anchors are fractions of the parent rect, the pivot a fraction of the own rect; the
// anchored position IS the object's local position x/y, so position tweens move UI too; the
// size is the anchors' span of the parent plus sizeDelta. The object's local scale and rotation
// apply about the pivot. An object in a canvas without a RectTransform stretches over its parent.
// With "safeArea" the parent rect it anchors to loses the canvas's safe-area bands (Canvas::
// SetSafeAreaInsets) at its top and bottom, so a bar anchored to an edge keeps clear of them.
#include "engine/core/Component.h"
#include "engine/util/Math.h"

class Canvas;

class RectTransform : public Component {
    QUILLBY_COMPONENT(RectTransform)
    QUILLBY_COMPONENT_KIND(RectTransform, kKindRectTransform)
public:
    // 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
    struct Matrix {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
        Matrix operator*(const Matrix& o) const;  // this after o
        Matrix Inverse() const;                   // identity when singular
        bool IsSingular() const;
        Rect Bounds(const Rect& r) const;  // axis-aligned bounds of the mapped rect
        static Matrix Translation(Vec2 t);
        static Matrix TranslationRotationScale(Vec2 t, float degrees, Vec2 scale);
    };

    RectTransform() { _kinds |= kKind; }
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

    Vec2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 v) { _anchorMin = v; }
    Vec2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 v) { _anchorMax = v; }
    Vec2 GetPivot() const { return _pivot; }
    void SetPivot(Vec2 v) { _pivot = v; }
    Vec2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 v) { _sizeDelta = v; }
    Vec2 GetAnchoredPosition() const;  // the object's local position x/y
    void SetAnchoredPosition(Vec2 p);  // keeps the local z

    // The rect in its own local space (origin at the pivot), canvas units.
    Rect GetRect() const;
    // Axis-aligned bounds of the rect in canvas space and in screen pixels (y up).
    Rect GetCanvasRect() const;
    Rect GetScreenRect() const;
    // The pivot in its root canvas's space (reference pixels for a screen canvas), and the anchored
    // position that puts the pivot at such a point: the UI counterpart of a world position.
    Vec2 GetCanvasPosition() const;
    void SetCanvasPosition(Vec2 canvasPoint);
    // Screen pixels (y up) -> the object's local space; false when not under a canvas.
    bool ScreenToLocal(Vec2 screenPoint, Vec2& local) const;

    // Layout of one child given its parent's map to screen and local rect.
    static void ComputeChild(const GameObject* child, const Matrix& parentToScreen, const Rect& parentRect,
                             Matrix& toScreen, Rect& localRect);
    // Layout of any object: its map to screen pixels and its local rect. Null when the object is
    // under no canvas, else the root canvas that lays it out.
    static Canvas* ComputeLayout(const GameObject* object, Matrix& toScreen, Rect& localRect);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    bool _isInSafeArea = false;
};
