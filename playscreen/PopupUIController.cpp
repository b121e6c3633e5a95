#include "playscreen/PopupUIController.h"

#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "playscreen/AndroidBackButtonManager.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PopupUIController)

namespace {
void PlaySfx(SfxType type) {
    if (TesselAudioManager::_sharedInstance) TesselAudioManager::_sharedInstance->PlaySfx(type);
}
}  // namespace

void PopupUIController::Awake() {
    _sharedInstance = this;
    GameObject* self = GetGameObject();
    _titleText = self->FindComponent<Text>("Popup/TitleText");
    _scriptText = self->FindComponent<Text>("Popup/ScriptText");
    _okButton = self->FindComponent<Button>("Popup/OkButton");
    _cancelButton = self->FindComponent<Button>("Popup/CancelButton");
    _okButtonText = self->FindComponent<Text>("Popup/OkButton/Text");
    _cancelButtonText = self->FindComponent<Text>("Popup/CancelButton/Text");
    if (_okButton) _okButton->AddListener([this] { OnOkButton(); });
    if (_cancelButton) _cancelButton->AddListener([this] { OnCancelButton(); });
}

void PopupUIController::Start() { ClosePanel(); }

void PopupUIController::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void PopupUIController::SetLabel(Text* label, const std::string& key) {
    if (!label) return;
    // The text of the id in the current language; the id itself while no table knows it.
    LocalizationManager* texts = LocalizationManager::_sharedInstance;
    if (texts && texts->GetLocalizedString(key)) texts->SetLabelLocalization(key, label);
    else label->SetText(key);
}

void PopupUIController::SetOnPopupUI(const std::string& titleKey, const std::string& scriptKey,
                                     const std::string& yesButtonStrKey, VoidCallback yesButtonCallback) {
    PlaySfx(SfxType::Popup);
    if (_titleText) _titleText->GetGameObject()->SetActive(!titleKey.empty());
    SetLabel(_titleText, titleKey);
    SetLabel(_scriptText, scriptKey);
    SetLabel(_okButtonText, yesButtonStrKey);
    _scriptKey = scriptKey;
    _okButtonCallback = std::move(yesButtonCallback);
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
    PlaySfx(SfxType::Popup);
    if (_titleText) _titleText->GetGameObject()->SetActive(!titleKey.empty());
    SetLabel(_titleText, titleKey);
    SetLabel(_scriptText, scriptKey);
    SetLabel(_okButtonText, yesButtonStrKey);
    SetLabel(_cancelButtonText, noButtonKey);
    _scriptKey = scriptKey;
    _okButtonCallback = std::move(yesButtonCallback);
    _cancelButtonCallback = std::move(noButtonCallback);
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
    PlaySfx(SfxType::UI_Button);
    SingleButtonBackButtonEvent();
}

void PopupUIController::OnCancelButton() {
    PlaySfx(SfxType::UI_Button);
    TwoButtonPopupBackButtonEvent();
}

void PopupUIController::SingleButtonBackButtonEvent() {
    VoidCallback callback = std::move(_okButtonCallback);
    _okButtonCallback = nullptr;
    if (callback) callback();
    ClosePopupUI();
}

void PopupUIController::TwoButtonPopupBackButtonEvent() {
    VoidCallback callback = std::move(_cancelButtonCallback);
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
