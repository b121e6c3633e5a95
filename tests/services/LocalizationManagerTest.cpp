// String tables: the start language, the fallback table, label updates and placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"
#include "tests/support/HeadlessGame.h"

namespace {
class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string root = _game.GetTempDir().File("assets");
        std::filesystem::create_directories(root + "/LocalizationXML");
        std::ofstream(root + "/LocalizationXML/VANTOR_eng.xml")
            << "<text><VANTOR><Hello>Hello</Hello><Count>* rides, * coins</Count></VANTOR></text>";
        std::ofstream(root + "/LocalizationXML/VANTOR_kor.xml") << "<text><VANTOR><Hello>안녕</Hello></VANTOR></text>";
        Resources::SetAssetsRoot(root);
        _label = GameObject::Create("Label")->AddComponent<Text>();
        _label->SetText("before");
        _label->SetFont("Fonts/Before");
    }
    HeadlessGame _game;
    Text* _label = nullptr;
};
}  // namespace

TEST_F(LocalizationManagerTest, StartLanguageFollowsTheDeviceOnceAndThenTheStoredChoice) {
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    EXPECT_EQ(texts.GetCurrentSystemLanguage(), LocalizationManager::kUnknownLanguage);
    // First run on a Dutch device: English texts, the built-in font, 9 stored.
    texts.LoadScript(LocalizationManager::ChooseStartLanguage(texts.GetCurrentSystemLanguage(), 9));
    EXPECT_EQ(*texts.GetLocalizedString("Hello"), "Hello");
    EXPECT_EQ(texts.GetCurrentFont(), "Arial.ttf");
    EXPECT_EQ(Preferences::GetSharedInstance().GetInt("LocalizationIndex", -1), 9);
    texts.LoadScript(23);
    EXPECT_EQ(*texts.GetLocalizedString("Hello"), "안녕");
    EXPECT_EQ(texts.GetCurrentFont(), "Fonts/NanumSquareExtraBold");
    // A stored choice wins over the device language.
    EXPECT_EQ(LocalizationManager::ChooseStartLanguage(23, 10), 23);
}

TEST_F(LocalizationManagerTest, LanguageTable) {
    struct Case {
        int language;
        const char* code;
        const char* font;
    };
    for (Case c : {Case{10, "eng", "Fonts/NotoSans-Bold"}, Case{36, "thai", "Fonts/NotoSansThaiUI-Bold"},
                   Case{17, "mly", "Fonts/NotoSans-Bold"}, Case{22, "jpn", "Arial.ttf"}, Case{16, "eng", "Arial.ttf"},
                   Case{42, "eng", "Arial.ttf"}}) {
        EXPECT_EQ(LocalizationManager::LocalIndexToLocalCode(c.language), c.code) << c.language;
        EXPECT_EQ(LocalizationManager::GetLocalFontPath(c.language), c.font) << c.language;
    }
}

TEST_F(LocalizationManagerTest, AMissingTableReadsEnglishAndLabelsFollowTheTable) {
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    texts.LoadScript(17);  // Hebrew reads the Malay table, which is not shipped yet
    EXPECT_EQ(texts.GetLocalizedTextCount(), 2u);
    EXPECT_EQ(texts.GetCurrentFont(), "Fonts/NotoSans-Bold");
    texts.SetLabelLocalizationWithReplace("Count", _label, "*", "3");
    EXPECT_EQ(_label->GetText(), "3 rides, 3 coins") << "every placeholder is replaced";
    EXPECT_EQ(_label->GetFont(), "Fonts/NotoSans-Bold");
    texts.SetLabelLocalization("Nope", _label);
    EXPECT_EQ(_label->GetText(), "3 rides, 3 coins") << "an unknown id keeps the label";
    EXPECT_EQ(texts.GetLocalizedString("Nope"), nullptr);
    EXPECT_TRUE(_game.GetLog().Contains("ID does not exist. : Nope"));
    EXPECT_TRUE(_game.GetLog().Contains("ID does not exist : Nope Label"));
}
