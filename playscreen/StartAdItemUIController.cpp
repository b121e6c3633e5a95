#include "playscreen/StartAdItemUIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

QUILLBY_REGISTER_COMPONENT(StartAdItemUIController)

void StartAdItemUIController::Awake() { _sharedInstance = this; }

void StartAdItemUIController::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void StartAdItemUIController::SetOnUI() { GetGameObject()->SetActive(true); }

void StartAdItemUIController::CloseUI() { GetGameObject()->SetActive(false); }

bool StartAdItemUIController::IsOnUI() const { return GetGameObject()->IsActiveSelf(); }
