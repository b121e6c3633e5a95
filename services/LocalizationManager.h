#pragma once
// The string table of the current language and its font. Texts are looked up by text id;
// tables are "LocalizationXML/VANTOR_<code>" (XML, one child of "text/VANTOR" per id).
// Languages are identified by their system-language number, stored as "LocalizationIndex"; codes,
// fonts and the language of the texts come from LanguageTable.
// A table that is missing or cannot be read is logged and the English table is read instead; an
// id held twice is logged and its first text kept. Labels set through the manager get the
// language's font and language (line breaking, CJK faces); labels driven by a
// TextLocalizationController are set again whenever another language is loaded.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"

class Text;
class LocalizedLabel;

class LocalizationManager : public Component, public SharedInstance<LocalizationManager> {
    QUILLBY_COMPONENT(LocalizationManager)
public:
    static constexpr int kUnknownLanguage = 42;
    // GetSharedInstance(): created on first use on a kept object "LocalizationManager"; the
    // current language comes from "LocalizationIndex" (unknown when absent).

    void Awake() override;
    void OnDestroy() override;

    // Empties the table, stores the language, sets its font, loads its table (English when it
    // cannot be read) and sets every registered controller's label again.
    void LoadScript(int language);
    void LoadLocalFont(int language);
    static std::string LocalIndexToLocalCode(int language);
    static std::string GetLocalFontPath(int language);

    // The text of an id; null (logged "ID does not exist. : " + id) for an unknown id.
    const std::string* GetLocalizedString(const std::string& strId) const;
    // Sets a label's text, font and language for a known id; an unknown id is logged and the
    // label kept as it was.
    void SetLabelLocalization(const std::string& strId, Text* label) const;
    // The same with every occurrence of oldValue in the text replaced by newValue.
    void SetLabelLocalizationWithReplace(const std::string& strId, Text* label, const std::string& oldValue,
                                         const std::string& newValue) const;
    int GetCurrentSystemLanguage() const { return _currLanguage; }
    // The language's font ("Arial.ttf" for the built-in one).
    const std::string& GetCurrentFont() const { return _currLightFont; }
    // The font resource labels get: the language's font, or the built-in font's face for its script.
    const std::string& GetCurrentLabelFont() const { return _currLabelFont; }
    // The BCP 47 tag of the loaded texts ("en" when the English table stands in).
    const std::string& GetCurrentTextLanguage() const { return _currTextLanguage; }
    size_t GetLocalizedTextCount() const { return _scriptDictionary.size(); }

    // The language chosen at start-up: the stored one, else the device's.
    static int ChooseStartLanguage(int storedLanguage, int deviceLanguage);
    // Loads the start-up language: the device's on the first run, the stored choice later.
    void LoadStartLanguage(int deviceLanguage);

    // Controllers whose labels follow a change of language (TextLocalizationController binds
    // and unbinds itself).
    void AddController(LocalizedLabel* controller);
    void RemoveController(LocalizedLabel* controller);

    std::unordered_map<std::string, std::string> _scriptDictionary;
    std::string _currLightFont = "Arial.ttf";
    int _currLanguage = kUnknownLanguage;

private:
    bool LoadTable(const std::string& code);

    std::string _currLabelFont = "Fonts/Arial";
    std::string _currTextLanguage = "en";
    std::vector<LocalizedLabel*> _controllerList;
};
