#include "gameui/PopupUIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PopupUIController)

namespace {
constexpr const char* kSingleButtonBackButtonEvent = "SingleButtonBackButtonEvent";
constexpr const char* kTwoButtonPopupBackButtonEvent = "TwoButtonPopupBackButtonEvent";

void SetLabel(Text* label, const std::string& key) {
    if (label) LocalizationManager::GetSharedInstance().SetLabelLocalization(key, label);
}

void ShowButton(Button* button, bool isShown, Vec2 position) {
    if (!button) return;
    GameObject* object = button->GetGameObject();
    object->SetActive(isShown);
    if (isShown) object->SetLocalPosition({position.x, position.y, 0});
}

// Runs a stored callback once: it is cleared before it runs.
void RunOnce(PopupUIController::VoidCallback& stored) {
    PopupUIController::VoidCallback callback = std::move(stored);
    stored = nullptr;
    if (callback) callback();
}
}  // namespace

void PopupUIController::Awake() {
    PanelController::Awake();
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _titleText = self->RequireComponent<Text>("Popup/TitleText");
    _scriptText = self->RequireComponent<Text>("Popup/ScriptText");
    _okButton = self->RequireComponent<Button>("Popup/OkButton");
    _cancelButton = self->RequireComponent<Button>("Popup/CancelButton");
    _okButtonText = self->RequireComponent<Text>("Popup/OkButton/Text");
    _cancelButtonText = self->RequireComponent<Text>("Popup/CancelButton/Text");
    Button::Bind(_okButton, "Popup/OkButton", [this] { OnOkButton(); });
    Button::Bind(_cancelButton, "Popup/CancelButton", [this] { OnCancelButton(); });
}

void PopupUIController::OnDestroy() { ReleaseSharedInstance(); }

void PopupUIController::SetTexts(const std::string& titleKey, const std::string& scriptKey,
                                 const std::string& yesButtonStrKey) {
    TesselAudioManager::Cue(SfxType::Popup);
    if (_titleText) {
        _titleText->GetGameObject()->SetActive(!titleKey.empty());
        if (!titleKey.empty()) SetLabel(_titleText, titleKey);
    }
    SetLabel(_scriptText, scriptKey);
    SetLabel(_okButtonText, yesButtonStrKey);
    _scriptKey = scriptKey;
}

void PopupUIController::SetOnPopupPanel(bool isTwoButton) {
    ShowButton(_okButton, true, isTwoButton ? kOkButtonPosition : kSingleOkButtonPosition);
    ShowButton(_cancelButton, isTwoButton, kCancelButtonPosition);
    SetOnPanel();
    // One handler for the form shown; an earlier request's handler goes.
    RemovePanelBackButtonEvent(isTwoButton ? kSingleButtonBackButtonEvent : kTwoButtonPopupBackButtonEvent);
    if (isTwoButton)
        SetPanelBackButtonEvent(kTwoButtonPopupBackButtonEvent, [this] { TwoButtonPopupBackButtonEvent(); });
    else SetPanelBackButtonEvent(kSingleButtonBackButtonEvent, [this] { SingleButtonBackButtonEvent(); });
}

void PopupUIController::SetOnPopupUI(const std::string& titleKey, const std::string& scriptKey,
                                     const std::string& yesButtonStrKey, VoidCallback yesButtonCallback) {
    SetTexts(titleKey, scriptKey, yesButtonStrKey);
    _okButtonCallback = std::move(yesButtonCallback);
    // A one-button popup has no Cancel: no cancel callback of an earlier request outlives it.
    _cancelButtonCallback = nullptr;
    SetOnPopupPanel(false);
}

void PopupUIController::SetOnPopupUI(const std::string& titleKey, const std::string& scriptKey,
                                     const std::string& yesButtonStrKey, const std::string& noButtonKey,
                                     VoidCallback yesButtonCallback, VoidCallback noButtonCallback) {
    SetTexts(titleKey, scriptKey, yesButtonStrKey);
    SetLabel(_cancelButtonText, noButtonKey);
    _okButtonCallback = std::move(yesButtonCallback);
    _cancelButtonCallback = std::move(noButtonCallback);
    SetOnPopupPanel(true);
}

void PopupUIController::OnOkButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SingleButtonBackButtonEvent();
}

void PopupUIController::OnCancelButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    TwoButtonPopupBackButtonEvent();
}

void PopupUIController::SingleButtonBackButtonEvent() {
    RunOnce(_okButtonCallback);
    ClosePopupUI();
}

void PopupUIController::TwoButtonPopupBackButtonEvent() {
    RunOnce(_cancelButtonCallback);
    ClosePopupUI();
}

void PopupUIController::ClosePopupUI() {
    RemovePanelBackButtonEvent(kSingleButtonBackButtonEvent);
    RemovePanelBackButtonEvent(kTwoButtonPopupBackButtonEvent);
    ClosePanel();
}
