// The shipped string tables against the one id list: every language's table holds exactly the
// listed ids once each, keeps the placeholders of the English text, and every text is drawn by the
// language's font (with the engine's per-glyph fallback) without a missing glyph.
#include <gtest/gtest.h>

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/XmlDocument.h"
#include "services/LocalizationManager.h"
#include "tests/services/TextIdList.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr int kLastLanguageNumber = 42;  // the system-language numbering ends with "unknown"
const std::set<std::string> kShippedCodes = {"eng", "kor", "jpn",  "chi_sim", "chi_tra", "rus", "deut", "esp", "fra",
                                             "ita", "prt", "thai", "vtm",     "idn",     "swd", "dns",  "nrw", "mly"};

// One language number per table code, as the localization manager maps numbers to codes.
std::map<std::string, int> LanguageOfEachCode() {
    const LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    std::map<std::string, int> languages;
    for (int language = 0; language <= kLastLanguageNumber; ++language) {
        std::string code = texts.LocalIndexToLocalCode(language);
        // English is reached by many numbers; take the one that selects English itself.
        if (code == "eng" && language != 10) continue;
        languages.emplace(code, language);
    }
    return languages;
}

std::string Hex(UChar32 c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

size_t Count(const std::string& text, char c) { return static_cast<size_t>(std::count(text.begin(), text.end(), c)); }

struct Table {
    std::vector<std::string> _idList;  // in document order, repeats kept
    std::map<std::string, std::string> _textMap;
};

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Reads a table as the files are written, without the manager's tolerance for repeats.
::testing::AssertionResult ReadTable(const std::string& code, Table& table) {
    std::string path = Resources::GetAssetsRoot() + "/LocalizationXML/VANTOR_" + code + ".xml";
    std::string text;
    if (!ReadWholeFile(path, text)) return ::testing::AssertionFailure() << path << ": cannot be read";
    XmlDocument doc;
    if (!doc.Parse(text))
        return ::testing::AssertionFailure() << path << ": " << doc.GetError() << " at line " << doc.GetErrorLine();
    const XmlNode* root = doc.FindPath("text/VANTOR");
    if (!root) return ::testing::AssertionFailure() << path << ": no text/VANTOR element";
    for (const XmlNode* node = root->first_node(); node; node = node->next_sibling()) {
        if (!XmlDocument::IsElement(node)) continue;
        table._idList.emplace_back(XmlDocument::Name(node));
        table._textMap.emplace(XmlDocument::Name(node), XmlDocument::ChildValue(node));
    }
    return ::testing::AssertionSuccess();
}

class StringTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _idList = ReadTextIdList();
        ASSERT_FALSE(_idList.empty()) << TextIdListPath();
        ASSERT_TRUE(ReadTable("eng", _english));
    }
    HeadlessGame _game;
    std::vector<std::string> _idList;
    Table _english;
};
}  // namespace

TEST_F(StringTablesTest, TheIdListNamesEachIdOnceAsAnXmlName) {
    const std::regex name("[A-Za-z_][A-Za-z0-9_]*");
    std::set<std::string> seen;
    for (const std::string& id : _idList) {
        EXPECT_TRUE(std::regex_match(id, name)) << "not an element name: \"" << id << "\"";
        EXPECT_TRUE(seen.insert(id).second) << "listed twice: " << id;
    }
}

TEST_F(StringTablesTest, EveryLanguageHasATableOfExactlyTheListedIds) {
    std::map<std::string, int> languages = LanguageOfEachCode();
    std::set<std::string> codes;
    for (const auto& [code, language] : languages) codes.insert(code);
    EXPECT_EQ(codes, kShippedCodes) << "the localization manager's codes";

    const std::set<std::string> listed(_idList.begin(), _idList.end());
    for (const std::string& code : kShippedCodes) {
        SCOPED_TRACE(code);
        Table table;
        ASSERT_TRUE(ReadTable(code, table));
        std::set<std::string> present;
        for (const std::string& id : table._idList) {
            EXPECT_TRUE(present.insert(id).second) << "twice in the table: " << id;
            EXPECT_TRUE(listed.count(id)) << "not in the id list: " << id;
        }
        for (const std::string& id : _idList) EXPECT_TRUE(present.count(id)) << "missing: " << id;
    }
}

TEST_F(StringTablesTest, TranslationsKeepThePlaceholdersOfTheEnglishText) {
    for (const std::string& code : kShippedCodes) {
        Table table;
        ASSERT_TRUE(ReadTable(code, table)) << code;
        for (const auto& [id, text] : table._textMap) {
            auto english = _english._textMap.find(id);
            if (english == _english._textMap.end()) continue;  // reported by the id test
            EXPECT_FALSE(text.empty()) << code << " " << id << " is empty";
            for (char placeholder : {'*', '@'})
                EXPECT_EQ(Count(text, placeholder), Count(english->second, placeholder))
                    << code << " " << id << ": \"" << text << "\" against \"" << english->second << "\"";
        }
    }
}

// Each table loaded as the game loads it, every text set on a label by the manager (which also
// gives the label the language's font), laid out with the engine's fallback chain: every code
// point must be provided by the font of the run it was placed in.
TEST_F(StringTablesTest, EveryTextIsDrawnByTheLanguagesFontsWithoutAMissingGlyph) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Label", canvas);
    object->AddComponent<RectTransform>()->SetSizeDelta({900, 400});
    Text* label = object->AddComponent<Text>();
    label->SetFontSize(24);
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    TextBackend& backend = TextBackend::GetSharedInstance();
    for (const auto& [code, language] : LanguageOfEachCode()) {
        SCOPED_TRACE(code);
        Table table;
        ASSERT_TRUE(ReadTable(code, table));
        texts.LoadScript(language);
        ASSERT_EQ(texts.GetLocalizedTextCount(), _idList.size()) << "the table the game loads for " << language;
        for (const std::string& id : _idList) {
            texts.SetLabelLocalization(id, label);
            ASSERT_EQ(label->GetText(), table._textMap[id]) << id << ": the game loads another table for " << language;
            ASSERT_TRUE(FontCache::IsAvailable(label->GetFont()))
                << label->GetFont() << " (scripts/setup.sh installs the fonts)";
            const std::string& text = label->GetText();
            size_t missing = 0;
            for (const Text::Run& run : label->GetRuns()) {
                TextBackend::FontId font = backend.GetFont(label->GetRunFont(run), 24);
                for (int32_t at = run._start; at < run._end;) {
                    UChar32 c;
                    U8_NEXT(text.data(), at, run._end, c);
                    if (c < 0) ADD_FAILURE() << id << ": malformed UTF-8 in \"" << text << "\"";
                    if (c < 0x20) continue;  // line ends
                    if (font && backend.HasGlyph(font, static_cast<char32_t>(c))) continue;
                    if (++missing <= 3)
                        ADD_FAILURE() << id << ": " << Hex(c) << " in \"" << text << "\" has no glyph in "
                                      << label->GetRunFont(run);
                }
            }
        }
    }
    EXPECT_TRUE(_game.GetLog().GetErrors().empty()) << _game.GetLog().GetErrors().front();
}
