#include "gameui/AndroidBackButtonManager.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/util/Assert.h"

QUILLBY_REGISTER_COMPONENT(AndroidBackButtonManager)

void AndroidBackButtonManager::Awake() { ClaimSharedInstance(); }

void AndroidBackButtonManager::OnDestroy() { ReleaseSharedInstance(); }

void AndroidBackButtonManager::Update() {
    if (!Input::WasBackPressed() || _backButtonEventList->empty()) return;
    VoidCallback handler = _backButtonEventList->back();
    if (_backButtonEventList->size() >= 2) _backButtonEventList->pop_back();
    if (handler._invoke) handler._invoke();
}

void AndroidBackButtonManager::SetBackButtonEvent(VoidCallback handler) {
    // A handler that does nothing would swallow back presses and could never be found again.
    QUILLBY_ASSERT(handler._target && handler._invoke,
                   "back handler \"" + std::string(handler._operation) + "\" needs its object and operation");
    if (!handler._target || !handler._invoke) return;
    _backButtonEventList->push_back(std::move(handler));
}

void AndroidBackButtonManager::RemoveBackButtonEvent(const VoidCallback& handler) {
    auto it = std::find(_backButtonEventList->begin(), _backButtonEventList->end(), handler);
    if (it != _backButtonEventList->end()) _backButtonEventList->erase(it);
}

void AndroidBackButtonManager::ClearBackButtonEvent() { _backButtonEventList->clear(); }
