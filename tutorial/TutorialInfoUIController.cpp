#include "tutorial/TutorialInfoUIController.h"

#include "engine/core/ComponentRegistry.h"

QUILLBY_REGISTER_COMPONENT(TutorialInfoUIController)

void TutorialInfoUIController::Awake() { ClaimSharedInstance(); }

void TutorialInfoUIController::OnDestroy() { ReleaseSharedInstance(); }

void TutorialInfoUIController::SetOnUI(bool /*isSortUIOn*/) {}

void TutorialInfoUIController::CloseUI() {}
