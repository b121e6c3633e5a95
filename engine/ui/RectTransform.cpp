#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/ui/Canvas.h"

QUILLBY_REGISTER_COMPONENT(RectTransform)

using Matrix = RectTransform::Matrix;

namespace {
// The box spanned by the anchor corners inside the parent's rect.
Rect AnchorBox(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax) {
    // Equal anchors give a box of zero size at one point; anchors (0, 0) and (1, 1) give the
    // parent's whole rect.
    Vec2 minCorner{parentRect.x + anchorMin.x * parentRect.w, parentRect.y + anchorMin.y * parentRect.h};
    Vec2 maxCorner{parentRect.x + anchorMax.x * parentRect.w, parentRect.y + anchorMax.y * parentRect.h};
    return {minCorner.x, minCorner.y, maxCorner.x - minCorner.x, maxCorner.y - minCorner.y};
}

// The point at the given fractions of a rect; the pivot's point in the anchor box is where the
// anchored position is measured from.
Vec2 PointAt(const Rect& r, Vec2 fraction) { return {r.x + fraction.x * r.w, r.y + fraction.y * r.h}; }

// The object's map into its root canvas's space and its local rect; null when under no canvas.
Canvas* ComputeCanvasLayout(const GameObject* object, Matrix& toCanvas, Rect& localRect) {
    Matrix toScreen;
    Canvas* canvas = object ? RectTransform::ComputeLayout(object, toScreen, localRect) : nullptr;
    if (!canvas) return nullptr;
    Matrix rootToScreen;
    Rect rootRect;
    canvas->GetRootLayout(rootToScreen, rootRect);
    // Read right to left: object to screen, then screen back to the root canvas, which cancels the
    // canvas's own scale and offset.
    toCanvas = rootToScreen.Inverse() * toScreen;
    return canvas;
}
}  // namespace

Matrix Matrix::operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Matrix::IsSingular() const { return std::fabs(a * d - b * c) < 1e-12f; }

Matrix Matrix::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.0f / det;
    Matrix m{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The translation is chosen so that the inverse takes the point (tx, ty) back to the origin.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rect Matrix::Bounds(const Rect& r) const {
    // All four corners are mapped, because under rotation or negative scale any of them can become
    // an extreme.
    Vec2 p[4] = {Apply({r.x, r.y}), Apply({r.x + r.w, r.y}), Apply({r.x, r.y + r.h}), Apply({r.x + r.w, r.y + r.h})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Matrix Matrix::Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }

Matrix Matrix::TranslationRotationScale(Vec2 t, float degrees, Vec2 scale) {
    if (degrees == 0) return {scale.x, 0, 0, scale.y, t.x, t.y};
    float rad = degrees * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // The columns are the scaled and rotated x and y axes: a point is scaled first, then rotated,
    // then moved.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
}

void RectTransform::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "anchorMin", _anchorMin);
    ctx.Read(props, "anchorMax", _anchorMax);
    ctx.Read(props, "pivot", _pivot);
    ctx.Read(props, "sizeDelta", _sizeDelta);
    // Shorthands: one anchor point for both corners, and the size alone.
    Vec2 anchor;
    if (ctx.Read(props, "anchor", anchor)) _anchorMin = _anchorMax = anchor;
    ctx.Read(props, "size", _sizeDelta);
    ctx.Read(props, "safeArea", _isInSafeArea);
}

Vec2 RectTransform::GetAnchoredPosition() const { return _gameObject ? _gameObject->GetLocalPosition().XY() : Vec2(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
    if (!_gameObject) return;
    Vec3 lp = _gameObject->GetLocalPosition();
    _gameObject->SetLocalPosition({p.x, p.y, lp.z});
}

Rect RectTransform::GetRect() const {
    Matrix m;
    Rect r;
    if (_gameObject && ComputeLayout(_gameObject, m, r)) return r;
    // Not in a canvas: the size delta about the pivot.
    return {-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y};
}

Rect RectTransform::GetCanvasRect() const {
    Matrix toCanvas;
    Rect r;
    if (!ComputeCanvasLayout(_gameObject, toCanvas, r)) return GetRect();
    return toCanvas.Bounds(r);
}

Rect RectTransform::GetScreenRect() const {
    Matrix m;
    Rect r;
    if (!_gameObject || !ComputeLayout(_gameObject, m, r)) return {};
    return m.Bounds(r);
}

Vec2 RectTransform::GetCanvasPosition() const {
    Matrix toCanvas;
    Rect r;
    if (!ComputeCanvasLayout(_gameObject, toCanvas, r)) return GetAnchoredPosition();
    return toCanvas.Apply({0, 0});
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    GameObject* parent = _gameObject ? _gameObject->GetParent() : nullptr;
    Matrix parentToScreen;
    Rect parentRect;
    Canvas* canvas = parent ? ComputeLayout(parent, parentToScreen, parentRect) : nullptr;
    // A parent scaled to zero on an axis maps many points to one, so no position can be solved for
    // and the object stays where it is.
    if (!canvas || parentToScreen.IsSingular()) return;
    Matrix rootToScreen;
    Rect rootRect;
    canvas->GetRootLayout(rootToScreen, rootRect);
    // Both known maps lead to the screen, so the point goes from the canvas to the screen and back
    // into the parent's space.
    Vec2 inParent = parentToScreen.Inverse().Apply(rootToScreen.Apply(canvasPoint));
    // Undoes the position step of ComputeChild. In a parent rect from -50 to 50 on both axes with
    // both anchors at (1, 1), the reference point is (50, 50), so a target at (30, 20) gives the
    // anchored position (-20, -30).
    SetAnchoredPosition(inParent - PointAt(AnchorBox(parentRect, _anchorMin, _anchorMax), _pivot));
}

bool RectTransform::ScreenToLocal(Vec2 screenPoint, Vec2& local) const {
    Matrix m;
    Rect r;
    if (!_gameObject || !ComputeLayout(_gameObject, m, r) || m.IsSingular()) return false;
    local = m.Inverse().Apply(screenPoint);
    return true;
}

void RectTransform::ComputeChild(const GameObject* child, const Matrix& parentToScreen, const Rect& parentRect,
                                 Matrix& toScreen, Rect& localRect) {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    Rect anchorRect = parentRect;
    if (const auto* rt = child->GetComponent<RectTransform>()) {
        anchorMin = rt->_anchorMin;
        anchorMax = rt->_anchorMax;
        pivot = rt->_pivot;
        sizeDelta = rt->_sizeDelta;
        const float unitsPerLocal = std::fabs(parentToScreen.d);
        if (rt->_isInSafeArea && unitsPerLocal > 1e-6f) {
            // The insets are canvas units: into the parent's local units through the screen.
            const float toLocal = Canvas::GetScreenScale() / unitsPerLocal;
            const float top = Canvas::GetSafeAreaTop() * toLocal, bottom = Canvas::GetSafeAreaBottom() * toLocal;
            anchorRect.y += bottom;
            anchorRect.h = std::max(0.0f, anchorRect.h - top - bottom);
        }
    }
    Rect box = AnchorBox(anchorRect, anchorMin, anchorMax);
    Vec2 size{box.w + sizeDelta.x, box.h + sizeDelta.y};
    Vec2 position = PointAt(box, pivot) + child->GetLocalPosition().XY();
    localRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vec3 scale = child->GetLocalScale();
    toScreen =
        parentToScreen * Matrix::TranslationRotationScale(position, child->GetLocalRotation(), {scale.x, scale.y});
}

namespace {
// From the root of the object's tree down to the object: the outermost canvas starts the layout.
Canvas* LayoutDown(const GameObject* object, Matrix& toScreen, Rect& localRect) {
    // The parents are resolved first. Once one of them has yielded a root, a Canvas on this object
    // is not looked at, so a nested canvas is laid out like an ordinary child.
    Canvas* root = object->GetParent() ? LayoutDown(object->GetParent(), toScreen, localRect) : nullptr;
    if (root) {
        // The two variables hold the parent's layout here and are about to receive the object's
        // own, so inputs and outputs are kept apart.
        Matrix parentToScreen = toScreen;
        Rect parentRect = localRect;
        RectTransform::ComputeChild(object, parentToScreen, parentRect, toScreen, localRect);
        return root;
    }
    auto* canvas = object->GetComponent<Canvas>();
    if (!canvas || !canvas->IsEnabled()) return nullptr;
    canvas->GetRootLayout(toScreen, localRect);
    return canvas;
}
}  // namespace

Canvas* RectTransform::ComputeLayout(const GameObject* object, Matrix& toScreen, Rect& localRect) {
    // When no canvas is found, the caller is left with an identity map and an empty rect.
    toScreen = {};
    localRect = {};
    return object ? LayoutDown(object, toScreen, localRect) : nullptr;
}
