#include "playscreen/PopupUIController.h"

#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "playscreen/AndroidBackButtonManager.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PopupUIController)

void PopupUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _titleText = self->RequireComponent<Text>("Popup/TitleText");
    _scriptText = self->RequireComponent<Text>("Popup/ScriptText");
    _okButton = self->RequireComponent<Button>("Popup/OkButton");
    _cancelButton = self->RequireComponent<Button>("Popup/CancelButton");
    _okButtonText = self->RequireComponent<Text>("Popup/OkButton/Text");
    _cancelButtonText = self->RequireComponent<Text>("Popup/CancelButton/Text");
    if (_okButton) _okButton->AddListener([this] { OnOkButton(); });
    if (_cancelButton) _cancelButton->AddListener([this] { OnCancelButton(); });
}

void PopupUIController::Start() { ClosePanel(); }

void PopupUIController::OnDestroy() { ReleaseSharedInstance(); }

void PopupUIController::SetLabel(Text* label, const std::string& key) {
    if (!label) return;
    // The text of the id in the current language; the id itself while no table knows it.
    LocalizationManager* texts = LocalizationManager::_sharedInstance;
    if (texts && texts->GetLocalizedString(key)) texts->SetLabelLocalization(key, label);
    else label->SetText(key);
}

void PopupUIController::SetOnPopupUI(const std::string& titleKey, const std::string& scriptKey,
                                     const std::string& yesButtonStrKey, VoidCallback yesButtonCallback) {
    TesselAudioManager::Cue(SfxType::Popup);
    if (_titleText) _titleText->GetGameObject()->SetActive(!titleKey.empty());
    SetLabel(_titleText, titleKey);
    SetLabel(_scriptText, scriptKey);
    SetLabel(_okButtonText, yesButtonStrKey);
    _scriptKey = scriptKey;
    _okButtonCallback = VoidCallback(std::move(yesButtonCallback));
    if (_okButton) {
        _okButton->GetGameObject()->SetActive(true);
        _okButton->GetGameObject()->SetLocalPosition({0, -203, 0});
    }
    if (_cancelButton) _cancelButton->GetGameObject()->SetActive(false);
    SetOnPanel();
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        {this, "SingleButtonBackButtonEvent", [this] { SingleButtonBackButtonEvent(); }});
}

void PopupUIController::SetOnPopupUI(const std::string& titleKey, const std::string& scriptKey,
                                     const std::string& yesButtonStrKey, const std::string& noButtonKey,
                                     VoidCallback yesButtonCallback, VoidCallback noButtonCallback) {
    TesselAudioManager::Cue(SfxType::Popup);
    if (_titleText) _titleText->GetGameObject()->SetActive(!titleKey.empty());
    SetLabel(_titleText, titleKey);
    SetLabel(_scriptText, scriptKey);
    SetLabel(_okButtonText, yesButtonStrKey);
    SetLabel(_cancelButtonText, noButtonKey);
    _scriptKey = scriptKey;
    _okButtonCallback = VoidCallback(std::move(yesButtonCallback));
    _cancelButtonCallback = VoidCallback(std::move(noButtonCallback));
    if (_okButton) {
        _okButton->GetGameObject()->SetActive(true);
        _okButton->GetGameObject()->SetLocalPosition({236, -203, 0});
    }
    if (_cancelButton) {
        _cancelButton->GetGameObject()->SetActive(true);
        _cancelButton->GetGameObject()->SetLocalPosition({-236, -203, 0});
    }
    SetOnPanel();
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        {this, "TwoButtonPopupBackButtonEvent", [this] { TwoButtonPopupBackButtonEvent(); }});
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
    VoidCallback callback = std::move(_okButtonCallback.Get());
    _okButtonCallback = nullptr;
    if (callback) callback();
    ClosePopupUI();
}

void PopupUIController::TwoButtonPopupBackButtonEvent() {
    VoidCallback callback = std::move(_cancelButtonCallback.Get());
    _cancelButtonCallback = nullptr;
    if (callback) callback();
    ClosePopupUI();
}

void PopupUIController::ClosePopupUI() {
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    backButton.RemoveBackButtonEvent({this, "SingleButtonBackButtonEvent", {}});
    backButton.RemoveBackButtonEvent({this, "TwoButtonPopupBackButtonEvent", {}});
    ClosePanel();
}
