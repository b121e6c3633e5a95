#include "services/LanguageSelectUIController.h"

#include "engine/core/ComponentRegistry.h"

QUILLBY_REGISTER_COMPONENT(LanguageSelectUIController)

void LanguageSelectUIController::Awake() { ClaimSharedInstance(); }

void LanguageSelectUIController::OnDestroy() { ReleaseSharedInstance(); }

void LanguageSelectUIController::CloseUI() {}
