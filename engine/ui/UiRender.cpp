#include "engine/ui/UiRender.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiGraphic.h"

using Matrix = RectTransform::Matrix;

namespace {
// The UI components of one object, gathered in one pass over its components.
struct UiNode {
    static constexpr int kMaxGraphics = 4;
    UiGraphic* _graphicList[kMaxGraphics] = {};  // in component order
    int _graphicCount = 0;
    bool _isRaycastTarget = false;
    CanvasGroup* _group = nullptr;
    ScrollView* _scroll = nullptr;
    PointerArea* _area = nullptr;
};

void Gather(const GameObject* object, UiNode& node) {
    for (const auto& c : object->GetComponents()) {
        uint32_t kinds = c->GetKinds();
        if (!kinds || c->_isDestroyed || !c->IsEnabled()) continue;
        Component* p = c.get();
        if (kinds & kKindUiGraphic) {
            auto* g = static_cast<UiGraphic*>(p);
            if (node._graphicCount < UiNode::kMaxGraphics) node._graphicList[node._graphicCount++] = g;
            node._isRaycastTarget = node._isRaycastTarget || g->IsRaycastTarget();
        } else if (kinds & kKindCanvasGroup) {
            node._group = static_cast<CanvasGroup*>(p);
        } else if (kinds & kKindScrollView) {
            node._scroll = static_cast<ScrollView*>(p);
        } else if (kinds & kKindPointerArea) {
            node._area = static_cast<PointerArea*>(p);
        }
    }
}

Rect Intersect(const Rect& p, const Rect& q) {
    float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
    float x1 = std::min(p.x + p.w, q.x + q.w), y1 = std::min(p.y + p.h, q.y + q.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(const Rect& p, const Rect& q) {
    return p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
}

// A clipping scroll view clips its content at its viewport: once the walk reaches that object, the
// clip narrows to the object's screen bounds. Returns the clip for the object's children: `ownClip`
// when narrowed here, else `clip`.
const Rect* NarrowClip(const UiNode& node, const GameObject* object, const Matrix& toScreen, const Rect& rect,
                       const Rect* clip, const GameObject*& pendingClip, Rect& ownClip) {
    if (node._scroll && node._scroll->IsClipping()) pendingClip = node._scroll->GetViewportObject();
    if (object != pendingClip) return clip;
    Rect bounds = toScreen.Bounds(rect);
    ownClip = clip ? Intersect(*clip, bounds) : bounds;
    pendingClip = nullptr;
    return &ownClip;
}

struct DrawState {
    Renderer* _renderer;
    float _pixelScale;
};

void ApplyClip(Renderer& renderer, const Rect* clip) {
    if (clip) renderer.SetClip(UiRender::ScreenToOutputRect(*clip));
    else renderer.ClearClip();
}

void DrawNode(const DrawState& state, GameObject* object, const Matrix& toScreen, const Rect& rect, float alpha,
              const Rect* clip, const GameObject* pendingClip) {
    if (!object->IsActiveSelf() || object->IsDestroyed()) return;
    UiNode node;
    Gather(object, node);
    if (node._group) alpha *= node._group->GetAlpha();
    if (alpha <= 0) return;

    Rect ownClip;
    const Rect* childClip = NarrowClip(node, object, toScreen, rect, clip, pendingClip, ownClip);
    if (childClip != clip) ApplyClip(*state._renderer, childClip);

    if (node._graphicCount > 0 && !(childClip && !Overlaps(*childClip, toScreen.Bounds(rect)))) {
        UiDrawContext context{toScreen, rect, alpha, state._pixelScale};
        for (int i = 0; i < node._graphicCount; ++i) node._graphicList[i]->Draw(context);
    }
    const auto& children = object->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        Matrix childToScreen;
        Rect childRect;
        RectTransform::ComputeChild(children[i].get(), toScreen, rect, childToScreen, childRect);
        DrawNode(state, children[i].get(), childToScreen, childRect, alpha, childClip, pendingClip);
    }
    if (childClip != clip) ApplyClip(*state._renderer, clip);
}

GameObject* RaycastNode(GameObject* object, const Matrix& toScreen, const Rect& rect, Vec2 point, const Rect* clip,
                        const GameObject* pendingClip) {
    if (!object->IsActiveSelf() || object->IsDestroyed()) return nullptr;
    if (clip && !clip->Contains(point)) return nullptr;
    UiNode node;
    Gather(object, node);
    if (node._group && !node._group->GetBlocksRaycasts()) return nullptr;

    Rect ownClip;
    const Rect* childClip = NarrowClip(node, object, toScreen, rect, clip, pendingClip, ownClip);
    if (childClip != clip && !childClip->Contains(point)) return nullptr;
    // Children are drawn after their parent, the last sibling last: test them first, in reverse.
    const auto& children = object->GetChildren();
    for (size_t i = children.size(); i-- > 0;) {
        Matrix childToScreen;
        Rect childRect;
        RectTransform::ComputeChild(children[i].get(), toScreen, rect, childToScreen, childRect);
        if (GameObject* hit = RaycastNode(children[i].get(), childToScreen, childRect, point, childClip, pendingClip))
            return hit;
    }
    bool isTarget = node._isRaycastTarget || node._area;
    if (isTarget && !toScreen.IsSingular() && rect.Contains(toScreen.Inverse().Apply(point))) return object;
    return nullptr;
}
}  // namespace

Rect UiRender::ScreenToOutputRect(const Rect& screenRect) {
    float outputHeight = Renderer::Get()->GetOutputSize().y;
    return {screenRect.x, outputHeight - (screenRect.y + screenRect.h), screenRect.w, screenRect.h};
}

void UiRender::DrawCanvas(Canvas& canvas) {
    Matrix toScreen;
    Rect rect;
    if (!canvas.GetRootLayout(toScreen, rect)) return;
    DrawState state{Renderer::Get(), canvas.GetPixelScale()};
    DrawNode(state, canvas.GetGameObject(), toScreen, rect, 1.0f, nullptr, nullptr);
}

GameObject* UiRender::Raycast(Canvas& canvas, Vec2 screenPoint) {
    Matrix toScreen;
    Rect rect;
    if (!canvas.GetRootLayout(toScreen, rect)) return nullptr;
    return RaycastNode(canvas.GetGameObject(), toScreen, rect, screenPoint, nullptr, nullptr);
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
