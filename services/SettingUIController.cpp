#include "services/SettingUIController.h"

#include "engine/core/ComponentRegistry.h"

QUILLBY_REGISTER_COMPONENT(SettingUIController)

void SettingUIController::Awake() { ClaimSharedInstance(); }

void SettingUIController::OnDestroy() { ReleaseSharedInstance(); }

void SettingUIController::SetOnSettingUI() {}
