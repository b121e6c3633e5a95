#include "services/TextLocalizationController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "services/LocalizationManager.h"

QUILLBY_REGISTER_COMPONENT(TextLocalizationController)

void TextLocalizationController::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "localizationId", _localizationId);
}

void TextLocalizationController::Awake() {
    const LocalizationManager* manager = LocalizationManager::_sharedInstance;
    if (manager && manager->GetLocalizedTextCount() > 0) Start();
}

void TextLocalizationController::Start() {
    const bool isSetAlready = _text.Get() != nullptr;
    Bind();
    if (!isSetAlready) ApplyLocalization();
}

void TextLocalizationController::OnDestroy() {
    // Null when Bind never registered this label or ForgetManager has run.
    if (_manager.Get()) _manager->RemoveController(this);
    _manager = nullptr;
}

void TextLocalizationController::Bind() {
    if (!_text.Get()) {
        _text = GetGameObject()->GetComponent<Text>();
        if (!_text.Get()) {
            Log::Error("LOCALIZATION: \"" + GetGameObject()->GetPath() + "\" has no Text for its text id \"" +
                       _localizationId + "\"");
            return;
        }
    }
    // Only an awake controller joins the manager: one that never woke (its object inactive
    // since the load) gets no OnDestroy, and would stay in the manager's list after it is gone.
    if (_manager.Get() || !_isAwake) return;
    LocalizationManager& manager = LocalizationManager::GetSharedInstance();
    manager.AddController(this);
    _manager = &manager;
}

void TextLocalizationController::SetLocalizationString(const std::string& stringId) {
    SetLocalizationStringWithReplace(stringId, "", "");
}

void TextLocalizationController::SetLocalizationStringWithReplace(const std::string& stringId,
                                                                  const std::string& oldValue,
                                                                  const std::string& newValue) {
    RememberLocalization(stringId, oldValue, newValue);
    ApplyLocalization();
}

void TextLocalizationController::RememberLocalization(const std::string& stringId, const std::string& oldValue,
                                                      const std::string& newValue) {
    Bind();
    // Addresses are compared, not texts: ApplyLocalization passes the stored string itself, and
    // then there is nothing new to keep. An equal id from elsewhere still updates the replacement.
    if (&stringId == &_localizationId) return;  // applying its own id
    _localizationId = stringId;
    _oldValue = oldValue;
    _newValue = newValue;
}

void TextLocalizationController::ApplyLocalization() {
    if (!_text.Get() || _localizationId.empty()) return;
    LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace(_localizationId, _text.Get(), _oldValue,
                                                                             _newValue);
}
