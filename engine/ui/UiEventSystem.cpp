#include "engine/ui/UiEventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRender.h"

namespace {
// The handler interface is not a Component base, so the dynamic_cast crosses over from the
// component to it. Destroyed or disabled components are skipped at each call, even when their
// object was chosen earlier.
UiPointerHandler* AsHandler(const std::unique_ptr<Component>& c, bool isPress) {
    if (c->_isDestroyed || !c->IsActiveAndEnabled()) return nullptr;
    auto* h = dynamic_cast<UiPointerHandler*>(c.get());
    if (!h || !(isPress ? h->IsPressHandler() : h->IsDragHandler())) return nullptr;
    return h;
}

// The first object at or above `from`, up to its canvas, with an enabled handler of the kind.
GameObject* FindHandlerObject(GameObject* from, bool isPress) {
    for (GameObject* o = from; o; o = o->GetParent()) {
        for (const auto& c : o->GetComponents())
            if (AsHandler(c, isPress)) return o;
        // Tested after the components, so handlers on the root canvas object itself still count; a
        // nested canvas does not stop the walk.
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsEnabled() && canvas->IsRootCanvas()) break;
    }
    return nullptr;
}

// Calls f on every handler of the kind on the object. Handlers may change the tree: walk by index.
template <class F>
void ForEachHandler(GameObject* object, bool isPress, F f) {
    if (!object) return;
    const auto& components = object->GetComponents();
    for (size_t i = 0; i < components.size(); ++i)
        if (UiPointerHandler* h = AsHandler(components[i], isPress)) f(*h);
}
}  // namespace

void UiEventSystem::Install() {
    static bool isInstalled = false;
    if (isInstalled) return;
    isInstalled = true;
    Engine::GetSharedInstance().AddSystem(&GetSharedInstance(), kSystemOrder);
}

void UiEventSystem::OnInput(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown: PointerDown(e.position); break;
            case InputEvent::Type::PointerMove: PointerMove(e.position); break;
            case InputEvent::Type::PointerUp: PointerUp(e.position); break;
            default: break;
        }
    }
    // Sampled once after the whole batch, then stamped with the frame so that later queries in it
    // skip the raycast.
    _isPointerOverUi = UiRender::RaycastAll(Input::GetPointerPosition()) != nullptr;
    _overUiFrame = Time::GetFrameCount();
}

bool UiEventSystem::IsPointerOverUi() {
    UiEventSystem& system = GetSharedInstance();
    if (system._overUiFrame != Time::GetFrameCount()) {
        // Asked before this frame's input was routed (or without the engine loop).
        system._isPointerOverUi = UiRender::RaycastAll(Input::GetPointerPosition()) != nullptr;
        system._overUiFrame = Time::GetFrameCount();
    }
    return system._isPointerOverUi || (system._isPressHeld && system._isPressOverUi);
}

GameObject* UiEventSystem::Raycast(Vec2 screenPoint) { return UiRender::RaycastAll(screenPoint); }

// The press stays held, so the coming release is still consumed, but the forgotten object gets no
// further events from it.
void UiEventSystem::ForgetObject(const GameObject* object) {
    if (!object) return;
    if (_pressObject == object) _pressObject = nullptr;
    if (_dragObject == object) {
        _dragObject = nullptr;
        _isDragging = false;
    }
}

void UiEventSystem::Reset() {
    _pressObject = nullptr;
    _dragObject = nullptr;
    _isPressHeld = false;
    _isPressOverUi = false;
    _isDragging = false;
    _isEligibleForClick = false;
    // No frame matches this value, so the next query raycasts again.
    _overUiFrame = ~0ull;
}

void UiEventSystem::PointerDown(Vec2 position) {
    if (_isPressHeld) PointerUp(_lastPosition);  // a lost release
    GameObject* hit = UiRender::RaycastAll(position);
    _isPressHeld = true;
    _isPressOverUi = hit != nullptr;
    _pressPosition = _lastPosition = position;
    _isDragging = false;
    _isEligibleForClick = true;
    _pressObject = hit ? FindHandlerObject(hit, true) : nullptr;
    _dragObject = hit ? FindHandlerObject(hit, false) : nullptr;
    UiPointerEvent e{position, position, {0, 0}};
    GameObject* dragObject = _dragObject;
    ForEachHandler(dragObject, false, [&](UiPointerHandler& h) { h.OnUiInitializeDrag(e); });
    // Read only now: a drag initializer may have made the press object go away.
    GameObject* pressObject = _pressObject;
    ForEachHandler(pressObject, true, [&](UiPointerHandler& h) { h.OnUiPointerDown(e); });
}

void UiEventSystem::PointerMove(Vec2 position) {
    if (!_isPressHeld) return;
    UiPointerEvent e{position, _pressPosition, position - _lastPosition};
    _lastPosition = position;
    // Straight distance from the press point, not path length: from (100, 100) to (106, 108) is
    // exactly 10 and starts a drag.
    bool isPastThreshold = (position - _pressPosition).Length() >= kDragThreshold;
    // Moving back does not restore the click. A press object that is also the drag object keeps
    // it.
    if (isPastThreshold && _pressObject != _dragObject) _isEligibleForClick = false;
    if (!_isDragging && _dragObject && isPastThreshold) {
        _isDragging = true;
        GameObject* dragObject = _dragObject;
        ForEachHandler(dragObject, false, [&](UiPointerHandler& h) { h.OnUiBeginDrag(e); });
        if (_pressObject && _pressObject != _dragObject) {
            // The drag belongs to another object (a button inside a scroll view): the press ends.
            GameObject* pressObject = _pressObject;
            // Cleared first so the release does not send a second up.
            _pressObject = nullptr;
            ForEachHandler(pressObject, true, [&](UiPointerHandler& h) { h.OnUiPointerUp(e); });
        }
    }
    // Checked again because a begin handler may have dropped the drag. The move that begins a drag
    // also delivers its first drag event.
    if (_isDragging && _dragObject) {
        GameObject* dragObject = _dragObject;
        ForEachHandler(dragObject, false, [&](UiPointerHandler& h) { h.OnUiDrag(e); });
    }
}

void UiEventSystem::PointerUp(Vec2 position) {
    if (!_isPressHeld) return;
    // A release at a new position counts as a move first, so it can still start a drag or cost the
    // click.
    if (!(position == _lastPosition)) PointerMove(position);
    UiPointerEvent e{position, _pressPosition, {0, 0}};
    GameObject* dragObject = _isDragging ? _dragObject : nullptr;
    GameObject* pressObject = _pressObject;
    bool isClick = _isEligibleForClick;
    // State is cleared before the callbacks, so handlers already see the press as over.
    Reset();
    ForEachHandler(dragObject, false, [&](UiPointerHandler& h) { h.OnUiEndDrag(e); });
    if (!pressObject) return;
    _pressObject = pressObject;  // a handler that goes away during the up clears it
    ForEachHandler(pressObject, true, [&](UiPointerHandler& h) { h.OnUiPointerUp(e); });
    bool isStillThere = _pressObject == pressObject;
    _pressObject = nullptr;
    if (!isClick || !isStillThere) return;
    GameObject* hit = UiRender::RaycastAll(position);
    // The release may land on a different child, as long as it leads up to the same press object.
    if (hit && FindHandlerObject(hit, true) == pressObject)
        ForEachHandler(pressObject, true, [&](UiPointerHandler& h) { h.OnUiPointerClick(e); });
}
