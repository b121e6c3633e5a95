#include "services/LocalizationManager.h"

#include <algorithm>

#include "data/Utility.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/NumberGrouping.h"
#include "engine/util/XmlDocument.h"
#include "platform/LanguageTable.h"
#include "services/LocalizedLabel.h"

QUILLBY_REGISTER_COMPONENT(LocalizationManager)

void LocalizationManager::Awake() {
    ClaimSharedInstance();
    int stored = Preferences::GetSharedInstance().GetInt("LocalizationIndex", -1);
    // Any negative number counts as nothing stored. No table is read here; LoadStartLanguage uses
    // this value later, so Awake has to run before it.
    _currLanguage = stored < 0 ? kUnknownLanguage : stored;
}

void LocalizationManager::OnDestroy() {
    // Controllers outliving the manager must not call back into it.
    for (LocalizedLabel* controller : _controllerList) controller->ForgetManager();
    _controllerList.clear();
    ReleaseSharedInstance();
}

std::string LocalizationManager::LocalIndexToLocalCode(int language) {
    return std::string(LanguageTable::GetTableCode(language));
}

std::string LocalizationManager::GetLocalFontPath(int language) {
    return std::string(LanguageTable::GetFont(language));
}

void LocalizationManager::LoadLocalFont(int language) {
    _currLightFont = GetLocalFontPath(language);
    _currLabelFont = LanguageTable::GetLabelFont(language);
}

int LocalizationManager::ChooseStartLanguage(int storedLanguage, int deviceLanguage) {
    return storedLanguage == kUnknownLanguage ? deviceLanguage : storedLanguage;
}

void LocalizationManager::LoadStartLanguage(int deviceLanguage) {
    // LoadScript stores the language it is given, so the device's language from a first run
    // becomes the stored choice, and a later change on the device is not followed.
    LoadScript(ChooseStartLanguage(_currLanguage, deviceLanguage));
}

bool LocalizationManager::LoadTable(const std::string& code) {
    const std::string path = "LocalizationXML/VANTOR_" + code;
    if (Resources::ResolvePath(path, {".xml", ".txt"}).empty()) {
        Log::Error("LOCALIZATION: [" + path + "] is missing");
        return false;
    }
    std::string text;
    if (!Resources::LoadText(path, text)) return false;  // the loader names the file and the fault
    XmlDocument document;
    if (!document.Parse(text)) {
        Log::Error("LOCALIZATION: [" + path + "] is not well-formed XML: " + document.GetError() + " at line " +
                   std::to_string(document.GetErrorLine()));
        return false;
    }
    const XmlNode* table = document.FindPath("text/VANTOR");
    if (!table) {
        Log::Error("LOCALIZATION: [" + path + "] has no text/VANTOR element");
        return false;
    }
    for (const XmlNode* node = table->first_node(); node; node = node->next_sibling()) {
        if (!XmlDocument::IsElement(node)) continue;
        const std::string id(XmlDocument::Name(node));
        if (!_scriptDictionary.emplace(id, XmlDocument::ChildValue(node)).second)
            Log::Error("LOCALIZATION: [" + path + "] holds \"" + id + "\" twice; the first is kept");
    }
    return true;
}

void LocalizationManager::LoadScript(int language) {
    _scriptDictionary.clear();
    if (!Preferences::GetSharedInstance().SetInt("LocalizationIndex", language))
        Log::Info("LOCALIZATION: the language is not stored; the next start uses the stored one");
    _currLanguage = language;
    LoadLocalFont(language);
    _currTextLanguage = LanguageTable::GetTextLanguage(language);
    Utility::SetGroupSeparator(NumberGrouping::GetGroupSeparator(_currTextLanguage));
    const std::string code = LocalIndexToLocalCode(language);
    if (!LoadTable(code) && code != LanguageTable::kDefaultTableCode) {
        // English texts rather than bare ids or empty labels.
        Log::Info("LOCALIZATION: \"" + code + "\" cannot be read; English texts are used");
        _scriptDictionary.clear();
        _currTextLanguage = LanguageTable::GetTextLanguage(static_cast<int>(SystemLanguage::English));
        LoadTable(std::string(LanguageTable::kDefaultTableCode));
    }
    // A controller may be added or removed while its label is set: walk a copy.
    std::vector<LocalizedLabel*> controllers = _controllerList;
    for (LocalizedLabel* controller : controllers)
        if (std::find(_controllerList.begin(), _controllerList.end(), controller) != _controllerList.end())
            controller->ApplyLocalization();
}

// The pointer leads into the dictionary, so it is good only until the next LoadScript clears it;
// copy the text to keep it longer.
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
    // A label that follows the language remembers what a screen set on it, so a later language
    // (or its controller's first frame) shows this id and not the preset one.
    if (auto* controller = label->GetGameObject()->GetComponent<LocalizedLabel>())
        controller->RememberLocalization(strId, oldValue, newValue);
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
    label->SetFont(_currLabelFont);
    label->SetLanguage(_currTextLanguage);
}

void LocalizationManager::AddController(LocalizedLabel* controller) {
    if (controller && std::find(_controllerList.begin(), _controllerList.end(), controller) == _controllerList.end())
        _controllerList.push_back(controller);
}

void LocalizationManager::RemoveController(LocalizedLabel* controller) { std::erase(_controllerList, controller); }
