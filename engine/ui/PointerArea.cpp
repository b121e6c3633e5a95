#include "engine/ui/PointerArea.h"

#include "engine/core/ComponentRegistry.h"

QUILLBY_REGISTER_COMPONENT(PointerArea)

void PointerArea::OnDisable() {
    _isPressed = false;
    UiEventSystem::GetSharedInstance().ForgetObject(_gameObject);
}

void PointerArea::RemoveAllListeners() {
    _downList->clear();
    _dragList->clear();
    _upList->clear();
    _clickList->clear();
}

// The size is read again on each turn, so a listener added during the call still runs in this
// pass, and clearing the list ends it.
void PointerArea::Call(const std::vector<Listener>& list, Vec2 point) {
    // A listener may add or remove listeners: walk by index and call a copy of each.
    for (size_t i = 0; i < list.size(); ++i) {
        Listener listener = list[i];
        listener(point);
    }
}

void PointerArea::OnUiPointerDown(const UiPointerEvent& e) {
    _isPressed = true;
    Call(_downList, e._position);
}

void PointerArea::OnUiPointerUp(const UiPointerEvent& e) {
    _isPressed = false;
    Call(_upList, e._position);
}

void PointerArea::OnUiPointerClick(const UiPointerEvent& e) { Call(_clickList, e._position); }

void PointerArea::OnUiDrag(const UiPointerEvent& e) { Call(_dragList, e._position); }
