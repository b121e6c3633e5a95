#pragma once
// The help pages over the park. For now a placeholder; the pages come with the help.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class TutorialInfoUIController : public Component, public SharedInstance<TutorialInfoUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(TutorialInfoUIController)
public:
    void Awake() override;
    void OnDestroy() override;

    void SetOnUI(bool isSortUIOn);  // opens the help; isSortUIOn: the sort offer was shown and comes back when the help closes
    void CloseUI();  // closes the help
};
