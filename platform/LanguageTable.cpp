/*
 * Answers every question about a language from one constant table, indexed directly by language
 * number. Lookups by number go through Find, which turns any number into a valid entry, and the
 * getters then fill empty fields with the English or built-in defaults. Lookups by button or
 * locale code scan the table and give Unknown when nothing matches.
 */
#include "platform/LanguageTable.h"

namespace {
using L = SystemLanguage;
constexpr std::string_view kNoto = "Fonts/NotoSans-Bold";

// Hebrew reads the Malay table and has no button: the Malay texts are reached only this way.
constexpr std::array<LanguageInfo, LanguageTable::kLanguageCount> kTable = {{
    {L::Afrikaans, "", "", -1, {"af"}},
    {L::Arabic, "", "", -1, {"ar"}},
    {L::Basque, "", "", -1, {"eu"}},
    {L::Belarusian, "", "", -1, {"be"}},
    {L::Bulgarian, "", "", -1, {"bg"}},
    {L::Catalan, "", "", -1, {"ca"}},
    {L::Chinese, "", "", -1, {}},  // "zh": the region decides (see DesktopDeviceInfo)
    {L::Czech, "", "", -1, {"cs"}},
    {L::Danish, "dns", kNoto, 15, {"da"}, "da"},
    {L::Dutch, "", "", -1, {"nl"}},
    {L::English, "eng", kNoto, 0, {"en"}, "en"},
    {L::Estonian, "", "", -1, {"et"}},
    {L::Faroese, "", "", -1, {"fo"}},
    {L::Finnish, "", "", -1, {"fi"}},
    {L::French, "fra", kNoto, 8, {"fr"}, "fr"},
    {L::German, "deut", kNoto, 6, {"de"}, "de"},
    {L::Greek, "", "", -1, {"el"}},
    {L::Hebrew, "mly", kNoto, -1, {"he", "iw"}, "ms"},
    {L::Hungarian, "", "", -1, {"hu"}},
    {L::Icelandic, "", "", -1, {"is"}},
    {L::Indonesian, "idn", kNoto, 13, {"id", "in"}, "id"},
    {L::Italian, "ita", kNoto, 9, {"it"}, "it"},
    {L::Japanese, "jpn", "", 2, {"ja"}, "ja", "Fonts/NotoSansCJK-JP"},
    {L::Korean, "kor", "Fonts/NanumSquareExtraBold", 1, {"ko"}, "ko"},
    {L::Latvian, "", "", -1, {"lv"}},
    {L::Lithuanian, "", "", -1, {"lt"}},
    {L::Norwegian, "nrw", kNoto, 16, {"no", "nb", "nn"}, "nb"},
    {L::Polish, "", "", -1, {"pl"}},
    {L::Portuguese, "prt", kNoto, 10, {"pt"}, "pt"},
    {L::Romanian, "", "", -1, {"ro"}},
    {L::Russian, "rus", kNoto, 5, {"ru"}, "ru"},
    {L::SerboCroatian, "", "", -1, {"sr", "hr", "bs", "sh"}},
    {L::Slovak, "", "", -1, {"sk"}},
    {L::Slovenian, "", "", -1, {"sl"}},
    {L::Spanish, "esp", kNoto, 7, {"es"}, "es"},
    {L::Swedish, "swd", kNoto, 14, {"sv"}, "sv"},
    {L::Thai, "thai", "Fonts/NotoSansThaiUI-Bold", 11, {"th"}, "th"},
    {L::Turkish, "", "", -1, {"tr"}},
    {L::Ukrainian, "", "", -1, {"uk"}},
    {L::Vietnamese, "vtm", kNoto, 12, {"vi"}, "vi"},
    {L::ChineseSimplified, "chi_sim", "", 3, {}, "zh-Hans", "Fonts/NotoSansCJK-SC"},
    {L::ChineseTraditional, "chi_tra", "", 4, {}, "zh-Hant", "Fonts/NotoSansCJK-TC"},
    {L::Unknown, "", "", -1, {}},
}};

// Runs at compile time. Find indexes without looking at _language, so a dropped or swapped entry
// would hand out a neighbour's data: without Basque (2), Belarusian (3) would move to index 2 and
// the build stops.
constexpr bool IsInNumberOrder() {
    for (size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<size_t>(kTable[i]._language) != i) return false;
    return true;
}
static_assert(IsInNumberOrder(), "entry n of the language table must be language number n");
}  // namespace

const std::array<LanguageInfo, LanguageTable::kLanguageCount>& LanguageTable::GetAll() { return kTable; }

const LanguageInfo& LanguageTable::Find(int language) {
    // The last entry is Unknown, because kLanguageCount is Unknown's number plus one. Its empty
    // fields lead the getters to their defaults.
    if (language < 0 || language >= kLanguageCount) return kTable.back();
    return kTable[static_cast<size_t>(language)];
}

std::string_view LanguageTable::GetTableCode(int language) {
    const LanguageInfo& info = Find(language);
    return info._tableCode.empty() ? kDefaultTableCode : info._tableCode;
}

std::string_view LanguageTable::GetFont(int language) {
    const LanguageInfo& info = Find(language);
    // Japanese and both Chinese scripts have a table but no font here, so they get "Arial.ttf"
    // like a language without a table; GetLabelFont tells them apart.
    return info._font.empty() ? kBuiltInFont : info._font;
}

std::string_view LanguageTable::GetTextLanguage(int language) {
    const LanguageInfo& info = Find(language);
    // The table code decides, not the tag, so the tag matches the texts really read: Dutch has no
    // table and gives "en", Hebrew reads "mly" and gives "ms".
    return info._tableCode.empty() ? Find(static_cast<int>(SystemLanguage::English))._textLanguage : info._textLanguage;
}

std::string_view LanguageTable::GetLabelFont(int language) {
    const LanguageInfo& info = Find(language);
    // Three steps: Korean stops at its own font, Japanese has none and takes its face
    // "Fonts/NotoSansCJK-JP", and Dutch has neither and ends at "Fonts/Arial".
    if (!info._font.empty()) return info._font;
    return info._builtInFace.empty() ? kBuiltInFontResource : info._builtInFace;
}

SystemLanguage LanguageTable::FindByButton(int button) {
    // The test for button >= 0 matters because -1 marks a language without a button; asking for -1
    // would otherwise return Afrikaans, the first such entry.
    for (const LanguageInfo& info : kTable)
        if (button >= 0 && info._button == button) return info._language;
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageTable::FindByLocaleCode(std::string_view code) {
    // Unused slots of _localeList are empty strings, so an empty code would match the first entry.
    // "nn" finds Norwegian through its third slot, while "zh" is in no list and gives Unknown.
    if (code.empty()) return SystemLanguage::Unknown;
    for (const LanguageInfo& info : kTable)
        for (std::string_view locale : info._localeList)
            if (locale == code) return info._language;
    return SystemLanguage::Unknown;
}

int LanguageTable::GetButtonCount() {
    int count = 0;
    // Button numbers now run from 0 to 16 without a gap, giving 17. A caller that loops up to this
    // count relies on new buttons continuing that run.
    for (const LanguageInfo& info : kTable)
        if (info._button >= 0) ++count;
    return count;
}
