#pragma once
// The string table of the current language and its font. Texts are looked up by text id;
// tables are "LocalizationXML/VANTOR_<code>" (XML, one child of "text/VANTOR" per id).
// Languages are identified by their system-language number, stored as "LocalizationIndex"; codes
// and fonts come from LanguageTable.
// A language whose table is not shipped yet reads the English table.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class Text;

class LocalizationManager : public Component, public SharedInstance<LocalizationManager> {
    QUILLBY_COMPONENT(LocalizationManager)
public:
    static constexpr int kUnknownLanguage = 42;
    // GetSharedInstance(): created on first use on a kept object "LocalizationManager"; the
    // current language comes from "LocalizationIndex" (unknown when absent).

    void Awake() override;
    void OnDestroy() override;

    // Empties the table, stores the language, sets its font and loads its table.
    void LoadScript(int language);
    void LoadLocalFont(int language);
    static std::string LocalIndexToLocalCode(int language);
    static std::string GetLocalFontPath(int language);

    // The text of an id; null (logged "ID does not exist. : " + id) for an unknown id.
    const std::string* GetLocalizedString(const std::string& strId) const;
    // Sets a label's text and font for a known id; an unknown id is logged and the label kept.
    void SetLabelLocalization(const std::string& strId, Text* label) const;
    void SetLabelLocalizationWithReplace(const std::string& strId, Text* label, const std::string& oldValue,
                                         const std::string& newValue) const;
    int GetCurrentSystemLanguage() const { return _currLanguage; }
    const std::string& GetCurrentFont() const { return _currLightFont; }
    size_t GetLocalizedTextCount() const { return _scriptDictionary.size(); }

    // The language chosen at start-up: the stored one, else the device's.
    static int ChooseStartLanguage(int storedLanguage, int deviceLanguage);

    std::unordered_map<std::string, std::string> _scriptDictionary;
    std::string _currLightFont = "Arial.ttf";
    int _currLanguage = kUnknownLanguage;

private:
    bool LoadTable(const std::string& code);
};
