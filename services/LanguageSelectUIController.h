#pragma once
// The language list of the settings. For now a placeholder; the list comes with the settings.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class LanguageSelectUIController : public Component, public SharedInstance<LanguageSelectUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(LanguageSelectUIController)
public:
    void Awake() override;
    void OnDestroy() override;

    void CloseUI();  // closes the list
};
