#include "playscreen/AndroidBackButtonManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

QUILLBY_REGISTER_COMPONENT(AndroidBackButtonManager)

AndroidBackButtonManager& AndroidBackButtonManager::GetSharedInstance() {
    if (!_sharedInstance) {
        GameObject* object = GameObject::Create("AndroidBackButtonManager");
        GameObject::DontDestroyOnLoad(object);
        AndroidBackButtonManager* manager = object->AddComponent<AndroidBackButtonManager>();
        if (!_sharedInstance) _sharedInstance = manager;
    }
    return *_sharedInstance;
}

void AndroidBackButtonManager::Awake() {
    if (!_sharedInstance) _sharedInstance = this;
}

void AndroidBackButtonManager::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void AndroidBackButtonManager::Update() {
    if (!Input::WasBackPressed() || _backButtonEventList.empty()) return;
    VoidCallback handler = _backButtonEventList.back();
    if (_backButtonEventList.size() >= 2) _backButtonEventList.pop_back();
    if (handler._invoke) handler._invoke();
}

void AndroidBackButtonManager::SetBackButtonEvent(VoidCallback handler) {
    _backButtonEventList.push_back(std::move(handler));
}

void AndroidBackButtonManager::RemoveBackButtonEvent(const VoidCallback& handler) {
    auto it = std::find(_backButtonEventList.begin(), _backButtonEventList.end(), handler);
    if (it != _backButtonEventList.end()) _backButtonEventList.erase(it);
}

void AndroidBackButtonManager::ClearBackButtonEvent() { _backButtonEventList.clear(); }
