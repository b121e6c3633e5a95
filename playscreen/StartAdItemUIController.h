#pragma once
// The start ad offer: a video for a strong ride at the start of a new game. For now opening it
// only shows the screen object; its texts, picture and buttons come with the start item rules.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class StartAdItemUIController : public Component, public SharedInstance<StartAdItemUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(StartAdItemUIController)
public:
    void Awake() override;
    void OnDestroy() override;

    void SetOnUI();   // activates the screen
    void CloseUI();   // deactivates it
    bool IsOnUI() const;
};
