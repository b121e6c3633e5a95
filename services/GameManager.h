#pragma once
// The app-wide manager of the outside services: placed in the start-up scene, kept across every
// scene load. When it wakes it starts the app-event log (and reports the app's activation), the
// ad wrapper, the analytics client and push messaging (whose token and messages are only
// logged); when the app comes back from the background it reports the activation again.
// A start straight into another scene (developer runs) creates it on first use.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class GameManager : public Component, public SharedInstance<GameManager> {
    QUILLBY_COMPONENT(GameManager)
public:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool isPaused) override;

private:
    // Reports the activation to the app-event log, initialising the log first when needed.
    static void ActivateAppEventLog();
};
