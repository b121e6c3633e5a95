#pragma once
// A scrolling area: dragging moves the content (a RectTransform below the viewport, usually
// "Viewport/Content") along the enabled axes; on release it glides on with its velocity, which
// decays by decelerationRate per second (inertia), and past the edges it springs back
// (Elastic, within `elasticity` seconds), stops at them (Clamped) or goes on (Unrestricted).
// The viewport (default the child "Viewport", else the scroll view itself) clips the content
// when `clipping` is on. Positions and velocities are the content's anchored position in
// canvas units (per second).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/util/Math.h"

class RectTransform;

class ScrollView : public Component, public UiPointerHandler {
    QUILLBY_COMPONENT(ScrollView)
    QUILLBY_COMPONENT_KIND(ScrollView, kKindScrollView)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollView() { _kinds |= kKind; }

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void RemapReferences(const CloneMap& map) override;
    void OnDisable() override;
    void Update() override;  // inertia, elasticity and the drag velocity

    GameObject* GetContentObject() const;
    RectTransform* GetContent() const;
    void SetContent(GameObject* content) {
        _contentObject = content;
        _isContentResolved = true;
    }
    GameObject* GetViewportObject() const;
    void SetViewport(GameObject* viewport) {
        _viewportObject = viewport;
        _isViewportResolved = true;
    }

    Vec2 GetContentPosition() const;  // the content's anchored position
    void SetContentPosition(Vec2 position);
    Vec2 GetVelocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _isDragging; }

    bool IsHorizontal() const { return _isHorizontal; }
    void SetHorizontal(bool on) { _isHorizontal = on; }
    bool IsVertical() const { return _isVertical; }
    void SetVertical(bool on) { _isVertical = on; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    bool IsInertia() const { return _isInertia; }
    void SetInertia(bool on) { _isInertia = on; }
    float GetDecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    float GetElasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool IsClipping() const { return _isClipping; }
    void SetClipping(bool on) { _isClipping = on; }

    bool IsDragHandler() const override { return true; }
    void OnUiInitializeDrag(const UiPointerEvent& e) override;
    void OnUiBeginDrag(const UiPointerEvent& e) override;
    void OnUiDrag(const UiPointerEvent& e) override;
    void OnUiEndDrag(const UiPointerEvent& e) override;

private:
    // The content's bounds and the view's in the viewport's local space; false without content.
    bool GetBounds(Rect& view, Rect& content) const;
    // How far the content must move to be inside the view when moved by delta.
    Vec2 CalculateOffset(Vec2 delta) const;
    bool ScreenToViewport(Vec2 screen, Vec2& local) const;

    std::string _contentPath;
    std::string _viewportPath;
    mutable GameObject* _contentObject = nullptr;
    mutable GameObject* _viewportObject = nullptr;
    mutable bool _isContentResolved = false;
    mutable bool _isViewportResolved = false;
    bool _isHorizontal = true;
    bool _isVertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _isInertia = true;
    float _decelerationRate = 0.135f;
    bool _isClipping = true;

    Vec2 _velocity;
    InstanceState<bool> _isDragging;
    InstanceState<Vec2> _pointerStartLocal;
    InstanceState<Vec2> _contentStartPosition;
    InstanceState<Vec2> _previousPosition;
    InstanceState<bool> _hasPreviousPosition;
};
