#pragma once
// Draws canvases and hit-tests them through their lists of graphics and pointer targets (tree
// order, see UiElementList): CanvasGroup alpha multiplied down the tree, ScrollView viewports
// clipping their content, the topmost raycast target under a screen point taking it. Layout is
// computed along the path from the canvas to each element, shared with the element before it;
// steady frames allocate nothing.
#include "engine/util/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"

class Canvas;
class GameObject;
class Sprite;

class UiRender {
public:
    static void DrawCanvas(Canvas& canvas);
    // The topmost raycast target of one canvas tree under a screen point (y up); null when none.
    static GameObject* Raycast(Canvas& canvas, Vec2 screenPoint);
    // The topmost raycast target of every canvas (topmost canvas first).
    static GameObject* RaycastAll(Vec2 screenPoint);

    // Draws a rect of a local space mapped to the screen: a sprite, a texture, or (neither) a
    // filled rectangle. sourceUv is the part of the picture, 0..1 from its top left. With
    // isPixelSnap an unrotated draw starts on a whole output pixel (crisp text).
    static void DrawLocalRect(const RectTransform::Matrix& toScreen, const Rect& localRect, const Rect& sourceUv,
                              Sprite* sprite, TextureId texture, Color color, bool isPixelSnap = false);
    // Screen rect (y up, bottom-left corner) -> renderer rect (top-left origin, y down).
    static Rect ScreenToOutputRect(const Rect& screenRect);
};
