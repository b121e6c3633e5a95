#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

QUILLBY_REGISTER_COMPONENT(ScrollView)

using Matrix = RectTransform::Matrix;

namespace {
// Critically damped spring towards target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) with a polynomial, which stays between 0 and 1 for any positive step,
    // so long frames do not make the spring blow up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// The drag past an edge, damped so the content resists more the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize but never reaches it: with a view of 1000, a pull of 100
    // shows as about 52 and a pull of 1000 as about 355.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollView::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "content", _contentPath);
    ctx.Read(props, "viewport", _viewportPath);
    ctx.Read(props, "horizontal", _isHorizontal);
    ctx.Read(props, "vertical", _isVertical);
    ctx.ReadEnum(props, "movementType", _movementType, {"Unrestricted", "Elastic", "Clamped"});
    ctx.Read(props, "elasticity", _elasticity);
    ctx.Read(props, "inertia", _isInertia);
    ctx.Read(props, "decelerationRate", _decelerationRate);
    ctx.Read(props, "clipping", _isClipping);
    if (_decelerationRate < 0 || _decelerationRate > 1) {
        ctx.Error("decelerationRate must be within 0..1");
        _decelerationRate = std::clamp(_decelerationRate, 0.0f, 1.0f);
    }
}

void ScrollView::RemapReferences(const CloneMap& map) {
    // Only objects found in the clone map are swapped; a reference to something outside the cloned
    // tree is kept.
    if (auto it = map.find(_contentObject); _contentObject && it != map.end()) _contentObject = it->second;
    if (auto it = map.find(_viewportObject); _viewportObject && it != map.end()) _viewportObject = it->second;
}

GameObject* ScrollView::GetContentObject() const {
    if (!_isContentResolved && _gameObject) {
        _isContentResolved = true;
        if (!_contentPath.empty()) _contentObject = _gameObject->FindChecked(_contentPath);
        else if (!(_contentObject = _gameObject->Find("Viewport/Content")))
            _contentObject = _gameObject->Find("Content");
    }
    return _contentObject;
}

RectTransform* ScrollView::GetContent() const {
    GameObject* content = GetContentObject();
    return content ? content->GetComponent<RectTransform>() : nullptr;
}

GameObject* ScrollView::GetViewportObject() const {
    if (!_isViewportResolved && _gameObject) {
        _isViewportResolved = true;
        if (!_viewportPath.empty()) _viewportObject = _gameObject->FindChecked(_viewportPath);
        else _viewportObject = _gameObject->Find("Viewport");
    }
    // Without a viewport object the scroll view's own rect serves as the view.
    return _viewportObject ? _viewportObject : _gameObject;
}

Vec2 ScrollView::GetContentPosition() const {
    GameObject* content = GetContentObject();
    return content ? content->GetLocalPosition().XY() : Vec2();
}

void ScrollView::SetContentPosition(Vec2 position) {
    GameObject* content = GetContentObject();
    if (!content) return;
    Vec3 p = content->GetLocalPosition();
    // An axis that does not scroll keeps its present coordinate, whatever the caller passes.
    if (_isHorizontal) p.x = position.x;
    if (_isVertical) p.y = position.y;
    content->SetLocalPosition(p);
}

bool ScrollView::GetBounds(Rect& view, Rect& content) const {
    GameObject* contentObject = GetContentObject();
    GameObject* viewportObject = GetViewportObject();
    if (!contentObject || !viewportObject) return false;
    Matrix viewToScreen, contentToScreen;
    Rect contentRect;
    if (!RectTransform::ComputeLayout(viewportObject, viewToScreen, view)) return false;
    RectTransform::ComputeLayout(contentObject, contentToScreen, contentRect);
    if (viewToScreen.IsSingular()) return false;
    // Mapping through the screen into the viewport's space takes in the content's scale and
    // rotation, so the edges can be compared directly.
    content = (viewToScreen.Inverse() * contentToScreen).Bounds(contentRect);
    // Content smaller than the view counts as view-sized about its pivot, so it rests at the
    // side its pivot names instead of sliding between the edges.
    Vec2 pivot{0.5f, 0.5f};
    if (auto* rt = contentObject->GetComponent<RectTransform>()) pivot = rt->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        float viewSize = axis == 0 ? view.w : view.h;
        float& size = axis == 0 ? content.w : content.h;
        float& start = axis == 0 ? content.x : content.y;
        float excess = viewSize - size;
        if (excess > 0) {
            // Example: a view from 0 to 400 and content 100 high with pivot y 1, resting at 300 to
            // 400. The excess is 300, the centre becomes 350 - 150 = 200, and the widened content
            // spans 0 to 400, so no correction is needed while it touches the top.
            float centre = start + size * 0.5f - excess * (Axis(pivot, axis) - 0.5f);
            size = viewSize;
            start = centre - size * 0.5f;
        }
    }
    return true;
}

// Gives the correction to add after moving the content by delta, zero on an axis that needs none.
// With a view from 0 to 400 and content from 0 to 1000, a delta of 30 would open a gap at the low
// edge, so the result is -30.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    Rect view, content;
    if (!GetBounds(view, content)) return offset;
    if (_isHorizontal) {
        float minOffset = view.x - (content.x + delta.x);
        float maxOffset = (view.x + view.w) - (content.x + content.w + delta.x);
        // GetBounds makes the content at least as large as the view, so only one edge can be open
        // at a time. The small tolerance keeps rounding errors from counting as a gap.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (_isVertical) {
        float maxOffset = (view.y + view.h) - (content.y + content.h + delta.y);
        float minOffset = view.y - (content.y + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

bool ScrollView::ScreenToViewport(Vec2 screen, Vec2& local) const {
    GameObject* viewport = GetViewportObject();
    Matrix toScreen;
    Rect rect;
    if (!viewport || !RectTransform::ComputeLayout(viewport, toScreen, rect) || toScreen.IsSingular()) return false;
    local = toScreen.Inverse().Apply(screen);
    return true;
}

void ScrollView::OnDisable() {
    _isDragging = false;
    _velocity = {0, 0};
    UiEventSystem::GetSharedInstance().ForgetObject(_gameObject);
}

void ScrollView::OnUiInitializeDrag(const UiPointerEvent&) { _velocity = {0, 0}; }

void ScrollView::OnUiBeginDrag(const UiPointerEvent& e) {
    // From the press point, so the content stays under the finger past the drag threshold.
    if (!ScreenToViewport(e._pressPosition, _pointerStartLocal)) return;
    _contentStartPosition = GetContentPosition();
    _isDragging = true;
}

void ScrollView::OnUiDrag(const UiPointerEvent& e) {
    if (!_isDragging) return;
    Vec2 local;
    if (!ScreenToViewport(e._position, local)) return;
    // Measured from the start of the drag rather than from the last move, so errors do not add up
    // and the damping below sees the whole pull.
    Vec2 position = _contentStartPosition.Get() + (local - _pointerStartLocal.Get());
    Vec2 offset = CalculateOffset(position - GetContentPosition());
    position = position + offset;
    if (_movementType == MovementType::Elastic) {
        Rect view, content;
        if (GetBounds(view, content)) {
            // The offset has already put the content back at the edge; this lets part of the pull
            // through again. A pull of 100 past the low edge of a 1000 view has offset -100 and
            // ends about 52 past it.
            if (offset.x != 0) position.x -= RubberDelta(offset.x, view.w);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, view.h);
        }
    }
    SetContentPosition(position);
}

void ScrollView::OnUiEndDrag(const UiPointerEvent&) { _isDragging = false; }

void ScrollView::Update() {
    if (!GetContentObject()) return;
    float dt = Time::GetDeltaTime();
    // A frame without elapsed time moves nothing, and the velocity estimate below divides by dt.
    if (dt <= 0) return;
    Vec2 current = GetContentPosition();
    Vec2 offset = CalculateOffset({0, 0});
    if (!_isDragging && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0)) {
        Vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            bool isEnabled = axis == 0 ? _isHorizontal : _isVertical;
            float& v = Axis(_velocity, axis);
            if (!isEnabled) {
                v = 0;
                continue;
            }
            if (_movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float from = Axis(current, axis);
                // Elasticity acts as the smoothing time, so a larger value brings the content back
                // more slowly. The glide velocity feeds the spring, so the motion continues
                // without a jump.
                Axis(position, axis) = SmoothDamp(from, from + Axis(offset, axis), v, _elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (_isInertia) {
                // The rate is the share of velocity left after one second, independent of frame
                // rate: at 0.25, half a second turns 1000 into 500.
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // The bounds are measured at the current position, so the planned step is passed as
            // the delta and cut back before it is applied.
            Vec2 clampOffset = CalculateOffset(position - current);
            position = position + clampOffset;
        }
        SetContentPosition(position);
    }
    if (_isDragging && _isInertia && _hasPreviousPosition) {
        Vec2 frameVelocity = (GetContentPosition() - _previousPosition.Get()) * (1.0f / dt);
        // Blends the measured speed in over several frames, so one uneven move does not decide the
        // glide: a frame of 0.02 seconds gets weight 0.2, and from 0.1 seconds on the measured
        // speed replaces the old one.
        float t = std::min(1.0f, dt * 10);
        _velocity = _velocity + (frameVelocity - _velocity) * t;
    }
    // Recorded without a drag as well, so that the first dragged frame is compared with a recent
    // position.
    _previousPosition = GetContentPosition();
    _hasPreviousPosition = true;
}
