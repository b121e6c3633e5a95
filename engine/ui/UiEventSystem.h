#pragma once
// Routes pointer events to the UI. A press goes to the topmost raycast target under the pointer
// (topmost canvas first, then the element drawn last); from there the first object up the tree
// with a press handler (Button, PointerArea) takes the down, later the up and, when released on
// it again without a drag started elsewhere, the click. The first object up the tree with a drag
// handler (ScrollView, PointerArea with a drag listener) takes the drag once the pointer has
// moved kDragThreshold pixels. A drag that starts on another object cancels the press. A raycast
// target with no handler above it still swallows the event, so an open panel blocks the board.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"

class GameObject;

struct UiPointerEvent {
    Vec2 _position;       // screen pixels, y up
    Vec2 _pressPosition;  // where the press began
    Vec2 _delta;          // movement since the previous event of this press
};

// Implemented by the UI components that take pointer events.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual bool IsPressHandler() const { return false; }  // down, up, click
    virtual bool IsDragHandler() const { return false; }   // begin drag, drag, end drag
    virtual void OnUiPointerDown(const UiPointerEvent& /*e*/) {}
    virtual void OnUiPointerUp(const UiPointerEvent& /*e*/) {}
    virtual void OnUiPointerClick(const UiPointerEvent& /*e*/) {}
    virtual void OnUiInitializeDrag(const UiPointerEvent& /*e*/) {}  // at the press, before any move
    virtual void OnUiBeginDrag(const UiPointerEvent& /*e*/) {}
    virtual void OnUiDrag(const UiPointerEvent& /*e*/) {}
    virtual void OnUiEndDrag(const UiPointerEvent& /*e*/) {}
};

class UiEventSystem : public EngineSystem, public SharedInstance<UiEventSystem, SharedLifetime::Program> {
public:
    static constexpr int kSystemOrder = 100;     // among the engine systems
    static constexpr float kDragThreshold = 10;  // screen pixels before a drag starts

    // Registers the system with the engine once.
    static void Install();

    void OnInput(const std::vector<InputEvent>& events) override;

    // The pointer is over a UI raycast target (as of this frame's input), or a press that began
    // on the UI is still held: world input should ignore it.
    static bool IsPointerOverUi();
    // The topmost raycast target under a screen point, or null.
    static GameObject* Raycast(Vec2 screenPoint);

    GameObject* GetPressedObject() const { return _pressObject; }
    GameObject* GetDragObject() const { return _isDragging ? _dragObject : nullptr; }
    bool IsDragging() const { return _isDragging; }
    // Drops every reference to an object whose handler is going away (disabled or destroyed).
    void ForgetObject(const GameObject* object);
    // Ends any press without events.
    void Reset();

    // Events, also callable directly (tests, scripts).
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);

private:
    friend class SharedInstance<UiEventSystem, SharedLifetime::Program>;
    UiEventSystem() = default;

    GameObject* _pressObject = nullptr;
    GameObject* _dragObject = nullptr;
    bool _isPressHeld = false;
    bool _isPressOverUi = false;
    bool _isDragging = false;
    bool _isEligibleForClick = false;
    bool _isPointerOverUi = false;
    uint64_t _overUiFrame = ~0ull;
    Vec2 _pressPosition;
    Vec2 _lastPosition;
};
