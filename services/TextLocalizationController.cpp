#include "services/TextLocalizationController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"

QUILLBY_REGISTER_COMPONENT(TextLocalizationController)

void TextLocalizationController::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "localizationId", _localizationId);
}

bool TextLocalizationController::BindText() {
    if (!_text) _text = GetGameObject()->RequireComponent<Text>();
    return _text != nullptr;
}

void TextLocalizationController::Start() {
    if (_text) return;
    if (BindText()) LocalizationManager::GetSharedInstance().SetLabelLocalization(_localizationId, _text);
}

void TextLocalizationController::SetLocalizationString(const std::string& stringId) {
    _localizationId = stringId;
    if (BindText()) LocalizationManager::GetSharedInstance().SetLabelLocalization(stringId, _text);
}

void TextLocalizationController::SetLocalizationStringWithReplace(const std::string& stringId,
                                                                  const std::string& oldValue,
                                                                  const std::string& newValue) {
    _localizationId = stringId;
    if (BindText())
        LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace(stringId, _text, oldValue, newValue);
}
