#pragma once
// The settings panel (the "SettingTab" tab). For now a placeholder that the tab bar can reach;
// the switches, the language choice and the sign-in come with the settings.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class SettingUIController : public Component, public SharedInstance<SettingUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(SettingUIController)
public:
    void Awake() override;
    void OnDestroy() override;

    void SetOnSettingUI();  // shows the settings as they stand
};
