#pragma once
// The root of a UI tree. A screen canvas lays its tree out in the reference resolution
// 1125 x 2436 (canvas units, y up), scaled by output height / 2436 and centred horizontally;
// a world canvas maps canvas units to its object's local units and is seen through the main
// camera. Canvases are drawn after the world (world canvases first), in ascending sortingOrder
// (equal orders in the order they were enabled); within a tree parents draw before children and
// siblings in order. A Canvas below another canvas is laid out and drawn as part of the outer one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Math.h"

class UiGraphic;

class Canvas : public Component {
    QUILLBY_COMPONENT(Canvas)
    QUILLBY_COMPONENT_KIND(Canvas, kKindCanvas)
public:
    enum class RenderMode { ScreenSpace, World };
    static constexpr float kReferenceWidth = 1125;
    static constexpr float kReferenceHeight = 2436;

    Canvas() { _kinds |= kKind; }
    ~Canvas() override;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }

    // Safe-area insets of the screen, in reference-canvas units (3 per point at 1125 x 2436): the
    // bands a notch or camera (top) and a home indicator (bottom) take. Rects marked "safeArea"
    // lay out inside them; what lies in the bands shows the world behind (the park). The desktop
    // sets them from --safe-area; a platform window reports its own through
    // Engine::SetSafeAreaInsets (output pixels), and the larger of the two counts. Negative
    // values count as 0.
    static void SetSafeAreaInsets(float top, float bottom);
    static float GetSafeAreaTop();
    static float GetSafeAreaBottom();

    // Screen pixels (the renderer's output, y up) per canvas unit of a screen canvas.
    static float GetScreenScale();
    // The left edge of the reference canvas in screen pixels (centring).
    static float GetScreenOffsetX();
    // A screen point (y up) in screen-canvas units, and back.
    static Vec2 ScreenToCanvasPoint(Vec2 screenPoint);
    static Vec2 CanvasToScreenPoint(Vec2 canvasPoint);

    // The map from this canvas's space to screen pixels and its rect in that space; false when it
    // cannot be shown (a world canvas without a camera).
    bool GetRootLayout(RectTransform::Matrix& toScreen, Rect& rect) const;
    // Output pixels per canvas unit (text is rasterized at this scale).
    float GetPixelScale() const;
    // No enabled Canvas on an ancestor.
    bool IsRootCanvas() const;
    // The outermost enabled canvas at or above an object; null when none.
    static Canvas* FindRootCanvas(const GameObject* object);

    // Enabled root canvases on active objects, in drawing order (reused list).
    static const std::vector<Canvas*>& GetDrawOrder();
    // Draws every canvas (the overlay pass after the world).
    static void DrawAll();
    // Hooks the overlay pass into RenderSystem and the UI event system into the engine (once).
    static void Install();

    // The UI graphics drawn and the elements hit-tested with this canvas, in tree order, as of the
    // last UiElementList::Refresh (only for a root canvas).
    const std::vector<UiGraphic*>& GetGraphicList() const { return _graphicList.Get(); }
    const std::vector<Component*>& GetTargetList() const { return _targetList.Get(); }

private:
    friend class UiElementList;
    int _sortingOrder = 0;
    RenderMode _renderMode = RenderMode::ScreenSpace;
    InstanceState<uint64_t> _enableSerial;
    InstanceState<bool> _isListed;
    InstanceState<std::vector<UiGraphic*>> _graphicList;
    InstanceState<std::vector<Component*>> _targetList;
    InstanceState<uint64_t> _listStamp;
};
