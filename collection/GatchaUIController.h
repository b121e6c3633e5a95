#pragma once
// The lottery panel (the "GatchaTab" tab). For now a placeholder that the tab bar can reach;
// the draw rules and the show come with the lottery.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class GatchaUIController : public Component, public SharedInstance<GatchaUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(GatchaUIController)
public:
    void Awake() override;
    void OnDestroy() override;

    void RefreshUIState();  // resets the panel to its waiting state
    void GatchaStart();     // starts a draw (the pending free draw, or 1000 coins)
};
