#include "engine/ui/UiRender.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiElementList.h"
#include "engine/ui/UiGraphic.h"

using Matrix = RectTransform::Matrix;

namespace {
Rect Intersect(const Rect& p, const Rect& q) {
    float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
    float x1 = std::min(p.x + p.w, q.x + q.w), y1 = std::min(p.y + p.h, q.y + q.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(const Rect& p, const Rect& q) {
    return p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
}

// The state of one object on the way from a canvas down to an element: its layout, the product of
// the CanvasGroup alphas, the clip its content gets, and whether it is hidden (drawing) or blocked
// (hit-testing) together with everything below it.
struct PathNode {
    const GameObject* _object = nullptr;
    Matrix _toScreen;
    Rect _rect;
    float _alpha = 1;
    bool _isHidden = false;
    bool _isBlocked = false;
    bool _hasClip = false;
    Rect _clip;
    const GameObject* _pendingClip = nullptr;  // a clipping scroll view's viewport not reached yet
};

// The objects from a canvas down to the element being drawn or tested. The canvas's lists are in
// tree order, so consecutive elements share most of the path: only the part below the shared
// ancestors is laid out again. Layout, alpha and clipping follow the tree exactly as a walk of it.
class UiPath {
public:
    // Starts a canvas; false when it cannot be shown. A hit test passes the point.
    bool Begin(const Canvas& canvas, const Vec2* point) {
        _nodeList.clear();
        _point = point;
        _canvasObject = canvas.GetGameObject();
        return canvas.GetRootLayout(_rootToScreen, _rootRect);
    }

    // The node of an element's object; null when the object is not below the canvas.
    const PathNode* Reach(const GameObject* object) {
        // Elements come in tree order: the object itself or its parent is nearly always on the
        // path already (a sibling or a child of what was just reached).
        const GameObject* parent = object->GetParent();
        for (size_t i = _nodeList.size(); i-- > 0;) {
            const GameObject* onPath = _nodeList[i]._object;
            if (onPath == object) {
                _nodeList.resize(i + 1);
                return &_nodeList.back();
            }
            if (onPath == parent) {
                _nodeList.resize(i + 1);
                Push(object);
                return &_nodeList.back();
            }
        }
        _chain.clear();
        const GameObject* o = object;
        for (; o && o != _canvasObject; o = o->GetParent()) _chain.push_back(o);
        if (!o) return nullptr;
        _chain.push_back(o);
        size_t depth = _chain.size();
        size_t shared = 0;
        while (shared < _nodeList.size() && shared < depth && _nodeList[shared]._object == _chain[depth - 1 - shared])
            ++shared;
        _nodeList.resize(shared);
        for (size_t i = shared; i < depth; ++i) Push(_chain[depth - 1 - i]);
        return &_nodeList.back();
    }

private:
    void Push(const GameObject* object) {
        PathNode node;
        node._object = object;
        if (_nodeList.empty()) {
            node._toScreen = _rootToScreen;
            node._rect = _rootRect;
        } else {
            const PathNode& parent = _nodeList.back();
            RectTransform::ComputeChild(object, parent._toScreen, parent._rect, node._toScreen, node._rect);
            node._alpha = parent._alpha;
            node._isHidden = parent._isHidden;
            node._isBlocked = parent._isBlocked;
            node._hasClip = parent._hasClip;
            node._clip = parent._clip;
            node._pendingClip = parent._pendingClip;
        }
        bool isGone = !object->IsActiveSelf() || object->IsDestroyed();
        node._isHidden = node._isHidden || isGone;
        node._isBlocked = node._isBlocked || isGone || (_point && node._hasClip && !node._clip.Contains(*_point));
        const CanvasGroup* group = nullptr;
        const ScrollView* scroll = nullptr;
        for (const auto& c : object->GetComponents()) {
            uint32_t kinds = c->GetKinds();
            if (!(kinds & (kKindCanvasGroup | kKindScrollView)) || kinds & kKindUiGraphic || c->_isDestroyed ||
                !c->IsEnabled())
                continue;
            if (kinds & kKindCanvasGroup) group = static_cast<const CanvasGroup*>(c.get());
            else scroll = static_cast<const ScrollView*>(c.get());
        }
        if (group) {
            node._alpha *= group->GetAlpha();
            if (!group->GetBlocksRaycasts()) node._isBlocked = true;
        }
        if (scroll && scroll->IsClipping()) node._pendingClip = scroll->GetViewportObject();
        if (node._alpha <= 0) node._isHidden = true;
        if (object == node._pendingClip) {
            Rect bounds = node._toScreen.Bounds(node._rect);
            node._clip = node._hasClip ? Intersect(node._clip, bounds) : bounds;
            node._hasClip = true;
            node._pendingClip = nullptr;
            if (_point && !node._clip.Contains(*_point)) node._isBlocked = true;
        }
        _nodeList.push_back(node);
    }

    std::vector<PathNode> _nodeList;        // from the canvas down
    std::vector<const GameObject*> _chain;  // from the element's object up
    const GameObject* _canvasObject = nullptr;
    const Vec2* _point = nullptr;
    Matrix _rootToScreen;
    Rect _rootRect;
};

UiPath& DrawPath() {
    static UiPath path;
    return path;
}

UiPath& RaycastPath() {
    static UiPath path;
    return path;
}

bool IsTarget(const Component* element) {
    if (element->_isDestroyed) return false;
    if (element->GetKinds() & kKindUiGraphic) return static_cast<const UiGraphic*>(element)->IsRaycastTarget();
    return true;  // a PointerArea
}
}  // namespace

Rect UiRender::ScreenToOutputRect(const Rect& screenRect) {
    float outputHeight = Renderer::Get()->GetOutputSize().y;
    return {screenRect.x, outputHeight - (screenRect.y + screenRect.h), screenRect.w, screenRect.h};
}

void UiRender::DrawCanvas(Canvas& canvas) {
    UiElementList::Refresh(canvas);
    UiPath& path = DrawPath();
    if (!path.Begin(canvas, nullptr)) return;
    Renderer* renderer = Renderer::Get();
    float pixelScale = canvas.GetPixelScale();
    bool hasClip = false;
    Rect clip;
    for (UiGraphic* graphic : canvas.GetGraphicList()) {
        if (graphic->_isDestroyed) continue;
        const PathNode* node = path.Reach(graphic->GetGameObject());
        if (!node || node->_isHidden) continue;
        if (node->_hasClip && !Overlaps(node->_clip, node->_toScreen.Bounds(node->_rect))) continue;
        if (node->_hasClip != hasClip || (hasClip && !(node->_clip == clip))) {
            hasClip = node->_hasClip;
            clip = node->_clip;
            if (hasClip) renderer->SetClip(ScreenToOutputRect(clip));
            else renderer->ClearClip();
        }
        UiDrawContext context{node->_toScreen, node->_rect, node->_alpha, pixelScale};
        graphic->Draw(context);
    }
    if (hasClip) renderer->ClearClip();
}

GameObject* UiRender::Raycast(Canvas& canvas, Vec2 screenPoint) {
    UiElementList::Refresh(canvas);
    UiPath& path = RaycastPath();
    if (!path.Begin(canvas, &screenPoint)) return nullptr;
    // Later in tree order is drawn later, on top: test from the end.
    const auto& targets = canvas.GetTargetList();
    for (size_t i = targets.size(); i-- > 0;) {
        Component* element = targets[i];
        if (!IsTarget(element)) continue;
        GameObject* object = element->GetGameObject();
        const PathNode* node = path.Reach(object);
        if (!node || node->_isBlocked) continue;
        const Matrix& toScreen = node->_toScreen;
        const Rect hitRect = element->GetKinds() & kKindUiGraphic
                                 ? static_cast<const UiGraphic*>(element)->GetRaycastRect(node->_rect)
                                 : node->_rect;
        if (!toScreen.IsSingular() && hitRect.Contains(toScreen.Inverse().Apply(screenPoint))) return object;
    }
    return nullptr;
}

void UiRender::VisitElements(Canvas& canvas, const std::function<void(const UiElementView&)>& visit) {
    UiElementList::Refresh(canvas);
    UiPath path;
    if (!path.Begin(canvas, nullptr)) return;
    for (Component* element : canvas.GetTargetList()) {
        if (element->_isDestroyed) continue;
        const PathNode* node = path.Reach(element->GetGameObject());
        if (!node) continue;
        visit({element, node->_toScreen, node->_rect, node->_alpha, node->_isHidden, node->_isBlocked, node->_hasClip,
               node->_clip});
    }
}

GameObject* UiRender::RaycastAll(Vec2 screenPoint) {
    const auto& ordered = Canvas::GetDrawOrder();
    for (size_t i = ordered.size(); i-- > 0;)
        if (GameObject* hit = Raycast(*ordered[i], screenPoint)) return hit;
    return nullptr;
}

void UiRender::DrawLocalRect(const Matrix& toScreen, const Rect& localRect, const Rect& sourceUv, Sprite* sprite,
                             TextureId texture, Color color, bool isPixelSnap) {
    if (localRect.w <= 0 || localRect.h <= 0 || color.a <= 0) return;
    Renderer* renderer = Renderer::Get();
    float outputHeight = renderer->GetOutputSize().y;
    Vec2 centre = toScreen.Apply(localRect.Center());
    DrawParams params;
    params._sourceUv = sourceUv;
    params._tint = color;
    float w, h;
    if (std::fabs(toScreen.b) < 1e-6f && std::fabs(toScreen.c) < 1e-6f) {
        w = localRect.w * std::fabs(toScreen.a);
        h = localRect.h * std::fabs(toScreen.d);
        params._isFlipX = toScreen.a < 0;
        params._isFlipY = toScreen.d < 0;
    } else {
        // Rotation and scale: toScreen = R(angle) * diag(sx, sy), sy negative when mirrored.
        float sx = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
        float sy = std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
        bool isMirrored = toScreen.a * toScreen.d - toScreen.b * toScreen.c < 0;
        w = localRect.w * sx;
        h = localRect.h * sy;
        params._isFlipY = isMirrored;
        // Screen y runs down in the renderer: counter-clockwise here is a negative angle there.
        params._rotation = -std::atan2(toScreen.b, toScreen.a) / kDegToRad;
    }
    if (w <= 0 || h <= 0) return;
    params._destination = {centre.x - w * 0.5f, outputHeight - centre.y - h * 0.5f, w, h};
    if (isPixelSnap && params._rotation == 0) {
        params._destination.x = std::round(params._destination.x);
        params._destination.y = std::round(params._destination.y);
    }
    if (sprite) renderer->DrawSprite(sprite, params);
    else if (texture) renderer->DrawTexture(texture, params);
    else renderer->FillRect(params._destination, color);
}
