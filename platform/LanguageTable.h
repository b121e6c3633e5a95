#pragma once
// The one table of languages, by system-language number: the string table each reads, its font,
// its button in the language popup, the locale language codes that select it on a desktop, the
// language its texts are written in and the face a label draws them with.
// Every number without a table of its own reads "eng" with the built-in font.
#include <array>
#include <string_view>

#include "platform/SystemLanguage.h"

struct LanguageInfo {
    SystemLanguage _language = SystemLanguage::Unknown;
    std::string_view _tableCode;                  // "eng", "kor", ...; empty: reads "eng"
    std::string_view _font;                       // font resource; empty: the built-in font
    int _button = -1;                             // index in the language popup; -1: none
    std::array<std::string_view, 4> _localeList;  // lower-case locale language codes ("nb", "nn")
    std::string_view _textLanguage;               // BCP 47 tag of the table's texts; empty: reads "eng"
    std::string_view _builtInFace;                // the built-in font's face for these texts; empty: "Fonts/Arial"
};

class LanguageTable {
public:
    static constexpr int kLanguageCount = static_cast<int>(SystemLanguage::Unknown) + 1;
    static constexpr std::string_view kDefaultTableCode = "eng";
    static constexpr std::string_view kBuiltInFont = "Arial.ttf";            // the platform's default font
    static constexpr std::string_view kBuiltInFontResource = "Fonts/Arial";  // how a label loads it

    // Every language, in number order (entry n is number n).
    static const std::array<LanguageInfo, kLanguageCount>& GetAll();
    // The entry of a number; the Unknown entry for a number outside the table.
    static const LanguageInfo& Find(int language);
    // What a number reads: its own table code, else "eng".
    static std::string_view GetTableCode(int language);
    // Its font resource, else the built-in font.
    static std::string_view GetFont(int language);
    // The BCP 47 tag of the texts a number reads ("zh-Hans", "ms" for Hebrew, "en" for Dutch):
    // it picks a label's line-break rules and the CJK face of its fallback glyphs.
    static std::string_view GetTextLanguage(int language);
    // The font resource a label of this language draws with: its font, or for the built-in font
    // the face that shapes its script (the CJK collection's JP, SC or TC face), else "Fonts/Arial".
    static std::string_view GetLabelFont(int language);
    // The language a popup button chooses; Unknown for a button nobody has.
    static SystemLanguage FindByButton(int button);
    // The language of a lower-case locale language code ("ko", "pt"); Unknown when none.
    static SystemLanguage FindByLocaleCode(std::string_view code);
    // The languages with a popup button, in button order.
    static int GetButtonCount();
};
