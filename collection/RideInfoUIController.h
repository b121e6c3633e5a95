#pragma once
// The ride collection panel (the "RideInfoTab" tab). For now a placeholder that the tab bar can
// reach; the carousel and the skin slots come with the collection.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class RideInfoUIController : public Component, public SharedInstance<RideInfoUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(RideInfoUIController)
public:
    void Awake() override;
    void OnDestroy() override;

    void RefreshRideInfoUI();  // redraws the collection
    void GatchaNewNotiRefresh(int tier);  // a skin of the tier changed in the lottery
};
