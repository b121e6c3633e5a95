#pragma once
// The one table of languages, by system-language number: the string table each reads, its font,
// its button in the language popup and the locale language codes that select it on a desktop.
// Every number without a table of its own reads "eng" with the built-in font.
#include <array>
#include <string_view>

#include "platform/SystemLanguage.h"

struct LanguageInfo {
    SystemLanguage _language = SystemLanguage::Unknown;
    std::string_view _tableCode;                 // "eng", "kor", ...; empty: reads "eng"
    std::string_view _font;                      // font resource; empty: the built-in font
    int _button = -1;                            // index in the language popup; -1: none
    std::array<std::string_view, 4> _localeList;  // lower-case locale language codes ("nb", "nn")
};

class LanguageTable {
public:
    static constexpr int kLanguageCount = static_cast<int>(SystemLanguage::Unknown) + 1;
    static constexpr std::string_view kDefaultTableCode = "eng";
    static constexpr std::string_view kBuiltInFont = "Arial.ttf";  // the platform's default font

    // Every language, in number order (entry n is number n).
    static const std::array<LanguageInfo, kLanguageCount>& GetAll();
    // The entry of a number; the Unknown entry for a number outside the table.
    static const LanguageInfo& Find(int language);
    // What a number reads: its own table code, else "eng".
    static std::string_view GetTableCode(int language);
    // Its font resource, else the built-in font.
    static std::string_view GetFont(int language);
    // The language a popup button chooses; Unknown for a button nobody has.
    static SystemLanguage FindByButton(int button);
    // The language of a lower-case locale language code ("ko", "pt"); Unknown when none.
    static SystemLanguage FindByLocaleCode(std::string_view code);
    // The languages with a popup button, in button order.
    static int GetButtonCount();
};
