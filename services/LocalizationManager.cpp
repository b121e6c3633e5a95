#include "services/LocalizationManager.h"

#include <pugixml.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"

QUILLBY_REGISTER_COMPONENT(LocalizationManager)

namespace {
struct LanguageEntry {
    int number;
    const char* code;
    const char* font;  // empty: the built-in font
};
constexpr LanguageEntry kLanguages[] = {
    {10, "eng", "Fonts/NotoSans-Bold"}, {23, "kor", "Fonts/NanumSquareExtraBold"}, {22, "jpn", ""},
    {40, "chi_sim", ""},                {41, "chi_tra", ""},                       {30, "rus", "Fonts/NotoSans-Bold"},
    {15, "deut", "Fonts/NotoSans-Bold"}, {34, "esp", "Fonts/NotoSans-Bold"},       {14, "fra", "Fonts/NotoSans-Bold"},
    {21, "ita", "Fonts/NotoSans-Bold"}, {28, "prt", "Fonts/NotoSans-Bold"},        {36, "thai", "Fonts/NotoSansThaiUI-Bold"},
    {39, "vtm", "Fonts/NotoSans-Bold"}, {20, "idn", "Fonts/NotoSans-Bold"},        {35, "swd", "Fonts/NotoSans-Bold"},
    {8, "dns", "Fonts/NotoSans-Bold"},  {26, "nrw", "Fonts/NotoSans-Bold"},        {17, "mly", "Fonts/NotoSans-Bold"},
};
const LanguageEntry* Find(int language) {
    for (const auto& e : kLanguages)
        if (e.number == language) return &e;
    return nullptr;
}
constexpr const char* kBuiltInFont = "Arial.ttf";
}  // namespace

LocalizationManager& LocalizationManager::GetSharedInstance() {
    if (!_sharedInstance) {
        GameObject* object = GameObject::Create("LocalizationManager");
        GameObject::DontDestroyOnLoad(object);
        object->AddComponent<LocalizationManager>();
    }
    return *_sharedInstance;
}

void LocalizationManager::Awake() {
    _sharedInstance = this;
    int stored = Preferences::GetSharedInstance().GetInt("LocalizationIndex", -1);
    _currLanguage = stored < 0 ? kUnknownLanguage : stored;
}

void LocalizationManager::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

std::string LocalizationManager::LocalIndexToLocalCode(int language) {
    const LanguageEntry* e = Find(language);
    return e ? e->code : "eng";
}

std::string LocalizationManager::GetLocalFontPath(int language) {
    const LanguageEntry* e = Find(language);
    return e && e->font[0] ? e->font : kBuiltInFont;
}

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
    if (code != "eng") LoadTable("eng");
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
