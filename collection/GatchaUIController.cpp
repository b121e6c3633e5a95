#include "collection/GatchaUIController.h"

#include "engine/core/ComponentRegistry.h"

QUILLBY_REGISTER_COMPONENT(GatchaUIController)

void GatchaUIController::Awake() { ClaimSharedInstance(); }

void GatchaUIController::OnDestroy() { ReleaseSharedInstance(); }

void GatchaUIController::RefreshUIState() {}

void GatchaUIController::GatchaStart() {}
