#pragma once
// Draws canvases and hit-tests them through their lists of graphics and pointer targets (tree
// order, see UiElementList): CanvasGroup alpha multiplied down the tree, ScrollView viewports
// clipping their content, the topmost raycast target under a screen point taking it. Layout is
// computed along the path from the canvas to each element, shared with the element before it;
// steady frames allocate nothing.
#include <functional>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Math.h"

class Canvas;
class Component;
class GameObject;
class Sprite;

// One UI element of a canvas as a pass sees it: its layout, the CanvasGroup alpha above it,
// whether it is hidden (not drawn) or blocked (not hit-tested), and the scroll-view clip over it.
struct UiElementView {
    Component* _element = nullptr;
    RectTransform::Matrix _toScreen;  // local space -> screen pixels (y up)
    Rect _localRect;
    float _alpha = 1;
    bool _isHidden = false;
    bool _isBlocked = false;
    bool _hasClip = false;
    Rect _clip;  // screen pixels (y up)
};

class UiRender {
public:
    static void DrawCanvas(Canvas& canvas);
    // The topmost raycast target of one canvas tree under a screen point (y up); null when none.
    static GameObject* Raycast(Canvas& canvas, Vec2 screenPoint);
    // The topmost raycast target of every canvas (topmost canvas first).
    static GameObject* RaycastAll(Vec2 screenPoint);
    // Every element of a canvas tree in tree order, laid out as drawing and hit-testing see it
    // (tools and reports; not for the frame loop).
    static void VisitElements(Canvas& canvas, const std::function<void(const UiElementView&)>& visit);

    // Draws a rect of a local space mapped to the screen: a sprite, a texture, or (neither) a
    // filled rectangle. sourceUv is the part of the picture, 0..1 from its top left. With
    // isPixelSnap an unrotated draw starts on a whole output pixel (crisp text).
    static void DrawLocalRect(const RectTransform::Matrix& toScreen, const Rect& localRect, const Rect& sourceUv,
                              Sprite* sprite, TextureId texture, Color color, bool isPixelSnap = false);
    // Screen rect (y up, bottom-left corner) -> renderer rect (top-left origin, y down).
    static Rect ScreenToOutputRect(const Rect& screenRect);
};
