#include "collection/RideInfoUIController.h"

#include "engine/core/ComponentRegistry.h"

QUILLBY_REGISTER_COMPONENT(RideInfoUIController)

void RideInfoUIController::Awake() { ClaimSharedInstance(); }

void RideInfoUIController::OnDestroy() { ReleaseSharedInstance(); }

void RideInfoUIController::RefreshRideInfoUI() {}

void RideInfoUIController::GatchaNewNotiRefresh(int) {}
