#pragma once
// The generic message popup with one or two buttons. Texts are given by text id; until the
// string tables are wired in, the labels show the ids themselves. The caller's callback runs
// before the popup closes; a used callback is cleared.
//
// Scene object: "Popup/TitleText", "Popup/ScriptText" (Text), "Popup/OkButton" and
// "Popup/CancelButton" (Button) with their labels "Popup/OkButton/Text", "Popup/CancelButton/Text".
#include <functional>
#include <string>

#include "engine/core/InstanceState.h"
#include "playscreen/PanelController.h"
#include "engine/core/SharedInstance.h"

class Button;
class GameObject;
class Text;

class PopupUIController : public PanelController, public SharedInstance<PopupUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(PopupUIController)
public:
    using VoidCallback = std::function<void()>;


    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One button; an empty titleKey hides the title. The back key does what OK does.
    void SetOnPopupUI(const std::string& titleKey, const std::string& scriptKey, const std::string& yesButtonStrKey,
                      VoidCallback yesButtonCallback);
    // Two buttons (OK on the right, Cancel on the left). The back key does what Cancel does.
    void SetOnPopupUI(const std::string& titleKey, const std::string& scriptKey, const std::string& yesButtonStrKey,
                      const std::string& noButtonKey, VoidCallback yesButtonCallback, VoidCallback noButtonCallback);
    void OnOkButton();
    void OnCancelButton();
    void ClosePopupUI();

    const std::string& GetScriptKey() const { return _scriptKey.Get(); }

private:
    void SetLabel(Text* label, const std::string& key);
    void SingleButtonBackButtonEvent();
    void TwoButtonPopupBackButtonEvent();

    InstanceState<Text*> _titleText;
    InstanceState<Text*> _scriptText;
    InstanceState<Button*> _okButton;
    InstanceState<Button*> _cancelButton;
    InstanceState<Text*> _okButtonText;
    InstanceState<Text*> _cancelButtonText;
    InstanceState<VoidCallback> _okButtonCallback;
    InstanceState<VoidCallback> _cancelButtonCallback;
    InstanceState<std::string> _scriptKey;
};
