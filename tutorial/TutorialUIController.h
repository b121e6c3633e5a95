#pragma once
// The first-play tutorial. For now opening it only shows the screen object and remembers whether
// it is the first-play run or a replay; the script, its touch handling and the speech bubble
// come with the tutorial rules.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"
#include "engine/core/InstanceState.h"

class TutorialUIController : public Component, public SharedInstance<TutorialUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(TutorialUIController)
public:
    void Awake() override;
    void OnDestroy() override;

    // Starts the tutorial: true for the first-play run, false for a replay from the help pages.
    void SetOnUI(bool isFirstTutorial);
    void CloseUI();
    // True while the tutorial's object is shown.
    bool GetIsActive() const;
    bool GetIsFirstTutorial() const { return _isFirstTutorial.Get(); }

private:
    InstanceState<bool> _isFirstTutorial{false};
};
