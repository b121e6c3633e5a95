// The language table: every popup button chooses one language with a table of its own, every
// locale code selects one language, and numbers without a table read English.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/LanguageTable.h"

// Checks the table in both directions. Buttons 0 to 16 must each lead to a different known
// language, and each locale code listed in an entry must lead back to that same entry.
TEST(LanguageTableTest, ButtonsAndLocaleCodesEachChooseOneLanguage) {
    const int buttons = LanguageTable::GetButtonCount();
    EXPECT_EQ(buttons, 17);
    std::set<SystemLanguage> chosen;
    for (int button = 0; button < buttons; ++button) {
        const SystemLanguage language = LanguageTable::FindByButton(button);
        ASSERT_NE(language, SystemLanguage::Unknown) << "button " << button;
        // Inserting into a set reports false for a value already present, which is how two buttons
        // with the same language are caught.
        EXPECT_TRUE(chosen.insert(language).second) << "button " << button << " repeats a language";
        EXPECT_FALSE(LanguageTable::Find(static_cast<int>(language))._tableCode.empty()) << "button " << button;
    }
    // Valid buttons end at 16, so 17 and -1 test both sides of the range.
    EXPECT_EQ(LanguageTable::FindByButton(buttons), SystemLanguage::Unknown);
    EXPECT_EQ(LanguageTable::FindByButton(-1), SystemLanguage::Unknown);

    std::map<std::string, SystemLanguage> owner;
    for (const LanguageInfo& info : LanguageTable::GetAll())
        for (std::string_view code : info._localeList) {
            // Empty codes in a locale list are passed over, since looking up "" must give Unknown
            // and no language may own it.
            if (code.empty()) continue;
            EXPECT_TRUE(owner.emplace(std::string(code), info._language).second) << code << " selects two languages";
            EXPECT_EQ(LanguageTable::FindByLocaleCode(code), info._language) << code;
        }
    EXPECT_EQ(LanguageTable::FindByLocaleCode(""), SystemLanguage::Unknown);
    EXPECT_EQ(LanguageTable::FindByLocaleCode("xx"), SystemLanguage::Unknown);
}

TEST(LanguageTableTest, TableCodesAndFontsWithTheirFallbacks) {
    struct Case {
        int language;
        const char* code;
        const char* font;
        int button;
    };
    for (const Case& c :
         {Case{10, "eng", "Fonts/NotoSans-Bold", 0}, Case{23, "kor", "Fonts/NanumSquareExtraBold", 1},
          Case{41, "chi_tra", "Arial.ttf", 4}, Case{36, "thai", "Fonts/NotoSansThaiUI-Bold", 11},
          Case{17, "mly", "Fonts/NotoSans-Bold", -1}, Case{9, "eng", "Arial.ttf", -1}, Case{42, "eng", "Arial.ttf", -1},
          Case{-3, "eng", "Arial.ttf", -1}, Case{99, "eng", "Arial.ttf", -1}}) {
        EXPECT_EQ(LanguageTable::GetTableCode(c.language), c.code) << c.language;
        EXPECT_EQ(LanguageTable::GetFont(c.language), c.font) << c.language;
        EXPECT_EQ(LanguageTable::Find(c.language)._button, c.button) << c.language;
    }
}
