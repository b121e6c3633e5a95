#pragma once
// The generic message popup with one or two buttons; its texts are given by text id and read
// from the current string table. The caller's callback runs before the popup closes; a used
// callback is cleared. The popup is one shared panel: a request while it shows replaces its
// texts, callbacks and back-key handler.
//
// Scene object: "Popup/TitleText", "Popup/ScriptText" (Text), "Popup/OkButton" and
// "Popup/CancelButton" (Button) with their labels "Popup/OkButton/Text", "Popup/CancelButton/Text".
#include <functional>
#include <string>

#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"
#include "gameui/PanelController.h"

class Button;
class Text;

class PopupUIController : public PanelController, public SharedInstance<PopupUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(PopupUIController)
public:
    using VoidCallback = std::function<void()>;

    // Anchored positions of the buttons: OK alone in the middle; with Cancel, OK right and
    // Cancel left.
    static constexpr Vec2 kSingleOkButtonPosition{0, -203};
    static constexpr Vec2 kOkButtonPosition{236, -203};
    static constexpr Vec2 kCancelButtonPosition{-236, -203};

    PopupUIController() = default;
    PopupUIController(const PopupUIController& o) = default;

    void Awake() override;
    void OnDestroy() override;

    // One button; an empty titleKey hides the title. The back key does what OK does.
    void SetOnPopupUI(const std::string& titleKey, const std::string& scriptKey, const std::string& yesButtonStrKey,
                      VoidCallback yesButtonCallback);
    // Two buttons. The back key does what Cancel does.
    void SetOnPopupUI(const std::string& titleKey, const std::string& scriptKey, const std::string& yesButtonStrKey,
                      const std::string& noButtonKey, VoidCallback yesButtonCallback, VoidCallback noButtonCallback);
    void OnOkButton();      // UI_Button, the OK callback, close
    void OnCancelButton();  // UI_Button, the Cancel callback, close
    // Removes both back-key handlers of the popup and closes it.
    void ClosePopupUI();

    const std::string& GetScriptKey() const { return _scriptKey; }

private:
    // The opening cue and the texts both forms share (title, message, OK label).
    void SetTexts(const std::string& titleKey, const std::string& scriptKey, const std::string& yesButtonStrKey);
    void SetOnPopupPanel(bool isTwoButton);
    void SingleButtonBackButtonEvent();    // OK without the sound
    void TwoButtonPopupBackButtonEvent();  // Cancel without the sound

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
