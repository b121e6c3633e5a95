#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiElementList.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRender.h"

QUILLBY_REGISTER_COMPONENT(Canvas)

namespace {
constexpr int kOverlayOrder = 100;

std::vector<Canvas*>& ListedCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
std::vector<Canvas*>& OrderedCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
float gSafeAreaTop = 0, gSafeAreaBottom = 0;

uint64_t& NextSerial() {
    static uint64_t serial = 1;
    return serial;
}
}  // namespace

Canvas::~Canvas() {
    // A canvas destroyed while still listed would leave a dangling pointer for GetDrawOrder.
    if (_isListed) std::erase(ListedCanvases(), this);
    UiElementList::MarkChanged();
}

void Canvas::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "sortingOrder", _sortingOrder);
    ctx.ReadEnum(props, "renderMode", _renderMode, {"ScreenSpace", "World"});
}

void Canvas::Awake() { Install(); }

void Canvas::OnEnable() {
    // Each enable takes a new serial, so a canvas that is turned off and on again moves in front
    // of others with the same sorting order.
    _enableSerial = NextSerial()++;
    if (!_isListed) ListedCanvases().push_back(this);
    _isListed = true;
    UiElementList::MarkChanged();
}

void Canvas::OnDisable() {
    if (_isListed) std::erase(ListedCanvases(), this);
    _isListed = false;
    UiElementList::MarkChanged();
}

void Canvas::SetSafeAreaInsets(float top, float bottom) {
    // Written so that NaN counts as 0 too.
    gSafeAreaTop = top > 0 ? std::min(top, kReferenceHeight / 2) : 0;
    gSafeAreaBottom = bottom > 0 ? std::min(bottom, kReferenceHeight / 2) : 0;
}

namespace {
// The platform's insets (output pixels of the view, as the window reports them) in canvas units.
float PlatformInset(float pixels) {
    const float scale = Canvas::GetScreenScale();
    return pixels > 0 && scale > 0 ? std::min(pixels / scale, Canvas::kReferenceHeight / 2) : 0;
}
}  // namespace

float Canvas::GetSafeAreaTop() {
    return std::max(gSafeAreaTop, PlatformInset(Engine::GetSharedInstance().GetSafeAreaInsets().top));
}

float Canvas::GetSafeAreaBottom() {
    return std::max(gSafeAreaBottom, PlatformInset(Engine::GetSharedInstance().GetSafeAreaInsets().bottom));
}

float Canvas::GetScreenScale() { return Renderer::Get()->GetOutputSize().y / kReferenceHeight; }

float Canvas::GetScreenOffsetX() {
    // Half of the width left over goes on each side: a view 1000 pixels wide with 900 used gives
    // 50. The offset is negative when the view is narrower than the scaled reference.
    return (Renderer::Get()->GetOutputSize().x - kReferenceWidth * GetScreenScale()) * 0.5f;
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screenPoint) {
    float scale = GetScreenScale();
    // A view without height gives scale 0; returning the origin avoids dividing by it.
    if (!(scale > 0)) return {};
    return {(screenPoint.x - GetScreenOffsetX()) / scale, screenPoint.y / scale};
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) {
    float scale = GetScreenScale();
    return {GetScreenOffsetX() + canvasPoint.x * scale, canvasPoint.y * scale};
}

bool Canvas::GetRootLayout(RectTransform::Matrix& toScreen, Rect& rect) const {
    if (_renderMode == RenderMode::ScreenSpace) {
        float scale = GetScreenScale();
        toScreen = {scale, 0, 0, scale, GetScreenOffsetX(), 0};
        rect = {0, 0, kReferenceWidth, kReferenceHeight};
        return true;
    }
    // A world canvas: its rect about the pivot in the object's local units, then the object's
    // transform and the camera's projection (both affine, so three points define them).
    Vec2 size{100, 100}, pivot{0.5f, 0.5f};
    if (auto* rt = _gameObject ? _gameObject->GetComponent<RectTransform>() : nullptr) {
        size = rt->GetSizeDelta();
        pivot = rt->GetPivot();
    }
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    toScreen = {};
    Camera* camera = Camera::GetMain();
    // On this failure rect is already filled but toScreen holds only its default, so callers must
    // check the result.
    if (!camera || !_gameObject) return false;
    Vec3 o = _gameObject->TransformPoint({0, 0, 0});
    Vec3 ex = _gameObject->TransformPoint({1, 0, 0});
    Vec3 ey = _gameObject->TransformPoint({0, 1, 0});
    Vec2 so = camera->WorldToScreenPoint(o);
    Vec2 sx = camera->WorldToScreenPoint(ex) - so;
    Vec2 sy = camera->WorldToScreenPoint(ey) - so;
    // The matrix holds the screen steps for one local unit along x and along y, then the origin.
    // If the origin lands at (400, 300) and (1, 0, 0) at (450, 300), the x step is (50, 0).
    toScreen = {sx.x, sx.y, sy.x, sy.y, so.x, so.y};
    return true;
}

float Canvas::GetPixelScale() const {
    if (_renderMode == RenderMode::ScreenSpace) return GetScreenScale();
    RectTransform::Matrix m;
    Rect r;
    if (!GetRootLayout(m, r)) return 1;
    // The determinant is the area scale, so its root is the mean scale of both axes: 2 across and
    // 8 up give 4. The absolute value covers mirrored canvases.
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

bool Canvas::IsRootCanvas() const {
    if (!_gameObject) return false;
    for (const GameObject* o = _gameObject->GetParent(); o; o = o->GetParent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsEnabled()) return false;
    return true;
}

Canvas* Canvas::FindRootCanvas(const GameObject* object) {
    Canvas* found = nullptr;
    // The climb goes on to the top and overwrites earlier finds, so the outermost enabled canvas
    // wins, the object's own included.
    for (const GameObject* o = object; o; o = o->GetParent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsEnabled()) found = c;
    return found;
}

// The result refers to one shared vector that the next call clears and refills, so it must not be
// kept across calls.
const std::vector<Canvas*>& Canvas::GetDrawOrder() {
    auto& ordered = OrderedCanvases();
    ordered.clear();
    for (Canvas* c : ListedCanvases())
        if (c->IsActiveAndEnabled() && !c->_gameObject->_isTemplate && c->IsRootCanvas()) ordered.push_back(c);
    std::sort(ordered.begin(), ordered.end(), [](const Canvas* p, const Canvas* q) {
        bool pWorld = p->_renderMode == RenderMode::World, qWorld = q->_renderMode == RenderMode::World;
        // World canvases come first and so lie beneath the screen-space ones, whatever their
        // sorting orders.
        if (pWorld != qWorld) return pWorld;
        if (p->_sortingOrder != q->_sortingOrder) return p->_sortingOrder < q->_sortingOrder;
        // std::sort does not keep the order of equal elements; the unique serial makes the result
        // definite.
        return p->_enableSerial.Get() < q->_enableSerial.Get();
    });
    return ordered;
}

void Canvas::DrawAll() {
    const auto& ordered = GetDrawOrder();
    for (size_t i = 0; i < ordered.size(); ++i) UiRender::DrawCanvas(*ordered[i]);
}

void Canvas::Install() {
    // Every canvas calls this from Awake, and the flag keeps the overlay from being registered,
    // and so drawn, more than once.
    static bool isInstalled = false;
    if (isInstalled) return;
    isInstalled = true;
    RenderSystem::AddOverlayDrawer(kOverlayOrder, [] { DrawAll(); });
    UiEventSystem::Install();
}
