#include "services/LocalizationManager.h"

#include <pugixml.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "platform/LanguageTable.h"

QUILLBY_REGISTER_COMPONENT(LocalizationManager)

namespace {
const std::string kBuiltInFont(LanguageTable::kBuiltInFont);
}  // namespace

void LocalizationManager::Awake() {
    ClaimSharedInstance();
    int stored = Preferences::GetSharedInstance().GetInt("LocalizationIndex", -1);
    _currLanguage = stored < 0 ? kUnknownLanguage : stored;
}

void LocalizationManager::OnDestroy() { ReleaseSharedInstance(); }

std::string LocalizationManager::LocalIndexToLocalCode(int language) {
    return std::string(LanguageTable::GetTableCode(language));
}

std::string LocalizationManager::GetLocalFontPath(int language) { return std::string(LanguageTable::GetFont(language)); }

void LocalizationManager::LoadLocalFont(int language) { _currLightFont = GetLocalFontPath(language); }

int LocalizationManager::ChooseStartLanguage(int storedLanguage, int deviceLanguage) {
    return storedLanguage == kUnknownLanguage ? deviceLanguage : storedLanguage;
}

bool LocalizationManager::LoadTable(const std::string& code) {
    const std::string path = "LocalizationXML/VANTOR_" + code;
    if (Resources::ResolvePath(path, {".xml", ".txt"}).empty()) return false;
    std::string text;
    if (!Resources::LoadText(path, text)) return false;
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) {
        Log::Error("LOCALIZATION: [" + path + "] is not well-formed XML");
        return false;
    }
    pugi::xml_node table = doc.select_node("text/VANTOR").node();
    if (!table) {
        Log::Error("LOCALIZATION: [" + path + "] has no text/VANTOR element");
        return false;
    }
    for (pugi::xml_node node : table.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string id = node.name();
        if (!_scriptDictionary.emplace(id, node.child_value()).second)
            Log::Error("LOCALIZATION: [" + path + "] holds \"" + id + "\" twice; the first is kept");
    }
    return true;
}

void LocalizationManager::LoadScript(int language) {
    _scriptDictionary.clear();
    Preferences::GetSharedInstance().SetInt("LocalizationIndex", language);
    _currLanguage = language;
    LoadLocalFont(language);
    const std::string code = LocalIndexToLocalCode(language);
    if (LoadTable(code)) return;
    // Until every table ships, a missing one reads English rather than showing text ids.
    Log::Info("LOCALIZATION: no table \"" + code + "\"; English texts are used");
    if (code != LanguageTable::kDefaultTableCode) LoadTable(std::string(LanguageTable::kDefaultTableCode));
}

const std::string* LocalizationManager::GetLocalizedString(const std::string& strId) const {
    auto it = _scriptDictionary.find(strId);
    if (it == _scriptDictionary.end()) {
        Log::Info("ID does not exist. : " + strId);
        return nullptr;
    }
    return &it->second;
}

void LocalizationManager::SetLabelLocalization(const std::string& strId, Text* label) const {
    SetLabelLocalizationWithReplace(strId, label, "", "");
}

void LocalizationManager::SetLabelLocalizationWithReplace(const std::string& strId, Text* label,
                                                          const std::string& oldValue,
                                                          const std::string& newValue) const {
    if (!label) return;
    auto it = _scriptDictionary.find(strId);
    if (it == _scriptDictionary.end()) {
        Log::Info("ID does not exist : " + strId + " " + label->GetGameObject()->GetName());
        return;
    }
    std::string text = it->second;
    if (!oldValue.empty())
        for (size_t at = text.find(oldValue); at != std::string::npos; at = text.find(oldValue, at + newValue.size()))
            text.replace(at, oldValue.size(), newValue);
    label->SetText(text);
    label->SetFont(_currLightFont == kBuiltInFont ? "Fonts/Arial" : _currLightFont);
}
