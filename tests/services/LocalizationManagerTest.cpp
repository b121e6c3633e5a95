// String tables: the start language, damaged tables, label updates, placeholders, the label's
// font and language per language, and labels that follow a change of language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberGrouping.h"
#include "platform/LanguageTable.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizationController.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr int kDutch = 9, kEnglish = 10, kGerman = 15, kHebrew = 17, kJapanese = 22, kKorean = 23, kRussian = 30;
constexpr int kThai = 36;
constexpr int kSimplifiedChinese = 40, kTraditionalChinese = 41;

// Gives each test a small assets folder inside the game's temp dir, with three tables whose gaps
// the tests rely on: Malay has no "Count", and no table has "Nope".
class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the root is switched: TearDown puts this path back, and the test of the
        // shipped tables reads from it.
        _shippedAssets = Resources::GetAssetsRoot();
        _root = _game.GetTempDir().File("assets");
        std::filesystem::create_directories(_root + "/LocalizationXML");
        std::filesystem::create_directories(_root + "/Prefabs");
        // "Count" holds the placeholder twice, so replacing just the first one would show.
        WriteTable("eng", "<text><VANTOR><Hello>Hello</Hello><Count>* rides, * coins</Count></VANTOR></text>");
        WriteTable("kor", "<text><VANTOR><Hello>안녕</Hello><Count>놀이기구 *개, 코인 *개</Count></VANTOR></text>");
        WriteTable("mly", "<text><VANTOR><Hello>Helo</Hello></VANTOR></text>");
        Resources::SetAssetsRoot(_root);
        _label = GameObject::Create("Label")->AddComponent<Text>();
        // Neither value comes from a table or a language's font, so a label still holding them was
        // never localized.
        _label->SetText("before");
        _label->SetFont("Fonts/Before");
    }
    // The root is static and outlasts the fixture. Left switched, it could be picked up by the
    // next SetUp as the shipped folder.
    void TearDown() override { Resources::SetAssetsRoot(_shippedAssets); }

    // Overwrites the whole file. The stream is a temporary closed at the end of the statement, so
    // a LoadScript right after it reads the full content. ofstream creates no folders, hence the
    // create_directories calls in SetUp.
    void WriteTable(const std::string& code, const std::string& content) {
        std::ofstream(_root + "/LocalizationXML/VANTOR_" + code + ".xml") << content;
    }
    // Ends the app's manager as a restart does; the next GetSharedInstance starts afresh.
    void RestartManager() {
        // GetSharedInstance creates a manager when there is none, so this also works before a test
        // has used one. The static pointer is checked after the step, once the destruction has
        // been carried out.
        GameObject::Destroy(LocalizationManager::GetSharedInstance().GetGameObject());
        _game.Step();
        ASSERT_EQ(LocalizationManager::_sharedInstance, nullptr);
    }

    HeadlessGame _game;
    std::string _shippedAssets, _root;
    // Borrowed: the component belongs to the "Label" object made in SetUp.
    Text* _label = nullptr;
};
}  // namespace

TEST_F(LocalizationManagerTest, NumbersGroupAsTheChosenLanguageDoes) {
    WriteTable("deut", "<text><VANTOR><Hello>Hallo</Hello></VANTOR></text>");
    WriteTable("rus", "<text><VANTOR><Hello>Привет</Hello></VANTOR></text>");
    struct Case {
        int language;
        const char* number;
    };
    const Case cases[] = {{kGerman, "1.234.567"}, {kRussian, "1\u00a0234\u00a0567"}, {kEnglish, "1,234,567"}};
    for (const Case& c : cases) {
        LocalizationManager::GetSharedInstance().LoadScript(c.language);
        EXPECT_EQ(Utility::GetDecimalMarkNumber(1234567), c.number) << c.language;
    }
}

// The web has no ICU and reads a table: it must group every string table's language as ICU does.
TEST(NumberGroupingTest, TheWebTableGroupsAsIcuForEveryStringTable) {
    for (const LanguageInfo& info : LanguageTable::GetAll()) {
        if (info._tableCode.empty()) continue;
        const std::string tag(LanguageTable::GetTextLanguage(static_cast<int>(info._language)));
        EXPECT_EQ(NumberGrouping::GetTableSeparator(tag), NumberGrouping::GetGroupSeparator(tag)) << tag;
    }
    EXPECT_EQ(NumberGrouping::GetGroupSeparator(""), ",");
}

TEST_F(LocalizationManagerTest, TheFirstRunFollowsTheDeviceAndLaterRunsTheStoredChoice) {
    struct Case {
        const char* name;
        int device;
        const char* hello;
        const char* font;
    };
    const Case cases[] = {
        {"Dutch device: English texts, the built-in font", kDutch, "Hello", "Arial.ttf"},
        {"Hebrew device: the Malay table", kHebrew, "Helo", "Fonts/NotoSans-Bold"},
        {"Korean device", kKorean, "안녕", "Fonts/NanumSquareExtraBold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Preferences::GetSharedInstance().DeleteKey("LocalizationIndex"));
        RestartManager();
        LocalizationManager& first = LocalizationManager::GetSharedInstance();
        EXPECT_EQ(first.GetCurrentSystemLanguage(), LocalizationManager::kUnknownLanguage);
        first.LoadStartLanguage(c.device);
        EXPECT_EQ(*first.GetLocalizedString("Hello"), c.hello);
        EXPECT_EQ(first.GetCurrentFont(), c.font);
        EXPECT_EQ(Preferences::GetSharedInstance().GetInt("LocalizationIndex", -1), c.device);

        // The player picks English; every later start keeps it whatever the device says.
        first.LoadScript(kEnglish);
        for (int device : {c.device, kKorean}) {
            RestartManager();
            LocalizationManager& later = LocalizationManager::GetSharedInstance();
            later.LoadStartLanguage(device);
            EXPECT_EQ(later.GetCurrentSystemLanguage(), kEnglish);
            EXPECT_EQ(*later.GetLocalizedString("Hello"), "Hello");
        }
    }
}

TEST_F(LocalizationManagerTest, LabelsGetEveryPlaceholderReplacedAndKeepTextAndFontForAMissingId) {
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    texts.LoadScript(kKorean);
    // Both stars of the Korean "Count" become "1,234", and the label takes the Korean font and
    // language tag in the same call.
    texts.SetLabelLocalizationWithReplace("Count", _label, "*", "1,234");
    EXPECT_EQ(_label->GetText(), "놀이기구 1,234개, 코인 1,234개") << "every placeholder is replaced";
    EXPECT_EQ(_label->GetFont(), "Fonts/NanumSquareExtraBold");
    EXPECT_EQ(_label->GetLanguage(), "ko");
    // A search that began again inside the inserted text would find a new "*" each time and never
    // finish. Each original star must be replaced once, leaving exactly two stars in each place.
    texts.SetLabelLocalizationWithReplace("Count", _label, "*", "**");
    EXPECT_EQ(_label->GetText(), "놀이기구 **개, 코인 **개") << "a replacement holding the placeholder ends";

    // This label has no TextLocalizationController, so the load alone leaves its Korean text
    // standing. The failed lookup after it must not give it the English font or tag either, or
    // Korean text would be drawn with the wrong face.
    texts.LoadScript(kEnglish);
    texts.SetLabelLocalization("Nope", _label);
    EXPECT_EQ(_label->GetText(), "놀이기구 **개, 코인 **개") << "an unknown id keeps the text";
    EXPECT_EQ(_label->GetFont(), "Fonts/NanumSquareExtraBold") << "and the font";
    EXPECT_EQ(_label->GetLanguage(), "ko");
    // An unknown id gives a null pointer, so a caller has to check before dereferencing. The tests
    // that dereference at once use ids known to be in the table.
    EXPECT_EQ(texts.GetLocalizedString("Nope"), nullptr);
    // Two separate messages, told apart by the space before the colon. The second also names the
    // label's object, "Label".
    EXPECT_TRUE(_game.GetLog().Contains("ID does not exist. : Nope"));
    EXPECT_TRUE(_game.GetLog().Contains("ID does not exist : Nope Label"));
}

TEST_F(LocalizationManagerTest, ADamagedOrMissingTableReadsEnglishAndARepeatedIdKeepsItsFirstText) {
    struct Case {
        const char* name;
        std::optional<std::string> korean;  // none: the file is missing
        const char* error;
        const char* hello;
        const char* textLanguage;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "[LocalizationXML/VANTOR_kor] is missing", "Hello", "en"},
        {"not well-formed", std::string("<text><VANTOR><Hello>안녕</VANTOR></text>"),
         "[LocalizationXML/VANTOR_kor] is not well-formed XML", "Hello", "en"},
        {"empty file", std::string(""), "[LocalizationXML/VANTOR_kor] is not well-formed XML", "Hello", "en"},
        {"no text/VANTOR", std::string("<text><Hello>안녕</Hello></text>"),
         "[LocalizationXML/VANTOR_kor] has no text/VANTOR element", "Hello", "en"},
        {"an id twice", std::string("<text><VANTOR><Hello>안녕</Hello><Hello>또</Hello></VANTOR></text>"),
         "[LocalizationXML/VANTOR_kor] holds \"Hello\" twice; the first is kept", "안녕", "ko"},
    };
    // One manager serves all cases, so each LoadScript(kKorean) must read the file again although
    // Korean is already current. Otherwise every case would see the first one's result.
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the table of SetUp or of the previous case; removing a file that is not there
        // is no error.
        std::filesystem::remove(_root + "/LocalizationXML/VANTOR_kor.xml");
        // An empty string still counts as a value: that case writes a file of zero bytes and
        // expects the parse error, not "is missing".
        if (c.korean) WriteTable("kor", *c.korean);
        _game.ExpectError(c.error);
        texts.LoadScript(kKorean);
        EXPECT_TRUE(_game.GetLog().ContainsError(c.error));
        // The chosen language and the language of the texts are kept apart. With a damaged Korean
        // table the number stays 23 while the texts and the label's tag are English, so a later
        // start asks for Korean again.
        EXPECT_EQ(texts.GetCurrentSystemLanguage(), kKorean) << "the choice stays stored";
        EXPECT_EQ(Preferences::GetSharedInstance().GetInt("LocalizationIndex", -1), kKorean);
        ASSERT_NE(texts.GetLocalizedString("Hello"), nullptr);
        EXPECT_EQ(*texts.GetLocalizedString("Hello"), c.hello);
        texts.SetLabelLocalization("Hello", _label);
        EXPECT_EQ(_label->GetText(), c.hello);
        EXPECT_EQ(_label->GetLanguage(), c.textLanguage);
    }

    // With English unreadable as well, labels keep what they show and nothing stops.
    WriteTable("kor", "<text>");
    // Now the fallback fails too. The label still shows the Korean text of the last case, which is
    // what the final check looks for.
    WriteTable("eng", "");
    _game.ExpectError("[LocalizationXML/VANTOR_eng] is not well-formed XML");
    texts.LoadScript(kKorean);
    // The texts of the previous load must be gone as well, not kept as a stand-by: the last case
    // had loaded one id.
    EXPECT_EQ(texts.GetLocalizedTextCount(), 0u);
    texts.SetLabelLocalization("Hello", _label);
    EXPECT_EQ(_label->GetText(), "안녕");
}

// The shipped tables: each label gets the face that draws its language's Han characters and the
// language tag that picks its line breaking, also when the text falls back to another font.
TEST_F(LocalizationManagerTest, LabelsGetTheFaceAndLanguageOfTheirTexts) {
    // Leaves the small tables of SetUp for the shipped ones. TearDown sets the same path, so
    // nothing more has to be undone.
    Resources::SetAssetsRoot(_shippedAssets);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Shipped", canvas);
    object->AddComponent<RectTransform>()->SetSizeDelta({2000, 400});
    Text* label = object->AddComponent<Text>();
    struct Case {
        int language;
        const char* font;
        const char* textLanguage;
        const char* hanFace;  // the face of the title's Han characters; null: none expected
    };
    // The tag follows the texts shown, not the number chosen: Hebrew expects "ms" because it reads
    // Malay, and Dutch expects "en".
    const Case cases[] = {
        {kSimplifiedChinese, "Fonts/NotoSansCJK-SC", "zh-Hans", "Fonts/NotoSansCJK-SC"},
        {kTraditionalChinese, "Fonts/NotoSansCJK-TC", "zh-Hant", "Fonts/NotoSansCJK-TC"},
        {kJapanese, "Fonts/NotoSansCJK-JP", "ja", "Fonts/NotoSansCJK-JP"},
        {kKorean, "Fonts/NanumSquareExtraBold", "ko", nullptr},
        {kThai, "Fonts/NotoSansThaiUI-Bold", "th", nullptr},
        {kHebrew, "Fonts/NotoSans-Bold", "ms", nullptr},
        {kDutch, "Fonts/Arial", "en", nullptr},
    };
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The table is asked directly first, so a failure tells a wrong table entry from a manager
        // that does not apply it.
        EXPECT_EQ(LanguageTable::GetLabelFont(c.language), c.font);
        EXPECT_EQ(LanguageTable::GetTextLanguage(c.language), c.textLanguage);
        texts.LoadScript(c.language);
        texts.SetLabelLocalization("Result_Title", label);
        EXPECT_EQ(label->GetFont(), c.font);
        EXPECT_EQ(label->GetLanguage(), c.textLanguage);
        if (!c.hanFace) continue;
        const std::string& text = label->GetText();
        // Without this flag a title in which no run starts with a Han character would pass with no
        // face checked at all.
        bool isHanSeen = false;
        // A run's _start is a byte offset into the UTF-8 text, and just the first character of
        // each run is looked at.
        for (const Text::Run& run : label->GetRuns()) {
            // Han ideographs are three UTF-8 bytes from U+4E00 (E4 B8 80) to U+9FFF (E9 BF BF).
            unsigned char lead = static_cast<unsigned char>(text[static_cast<size_t>(run._start)]);
            // U+7D50 is E7 B5 90 and is checked; the kana U+3042 is E3 81 82 and is skipped. The
            // byte is held as unsigned because a signed char would make E7 negative and skip every
            // Han character.
            if (lead < 0xE4 || lead > 0xE9) continue;
            isHanSeen = true;
            EXPECT_EQ(label->GetRunFont(run), c.hanFace) << text;
        }
        EXPECT_TRUE(isHanSeen) << "\"" << text << "\" should start a run with a Han character";
    }
}

TEST_F(LocalizationManagerTest, ControllersSetTheirPresetIdAndFollowAChangeOfLanguage) {
    // Written to the test's own root, where LoadPrefab finds it by its path without ".json". The
    // empty text makes it plain whether the controller has filled the label.
    std::ofstream(_root + "/Prefabs/Label.json") << R"({"name": "Label", "components": [
        {"type": "RectTransform", "size": [400, 100]},
        {"type": "Text", "text": "", "font": "Fonts/NotoSans-Bold"},
        {"type": "TextLocalizationController", "localizationId": "Hello"}]})";
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    texts.LoadScript(kEnglish);
    GameObject* preset = GameObject::Instantiate(Resources::LoadPrefab("Prefabs/Label"));
    // Copied from the live object before its first frame. If the copy kept a pointer to the
    // original's Text, its own label would stay empty after the step.
    GameObject* counter = GameObject::Instantiate(preset);
    auto* presetText = preset->GetComponent<Text>();
    auto* counterText = counter->GetComponent<Text>();
    _game.Step();
    EXPECT_EQ(presetText->GetText(), "Hello") << "the scene data's id before the first frame";
    EXPECT_EQ(counterText->GetText(), "Hello") << "a copy binds its own label";
    // The id, placeholder and replacement have to be remembered together, since the Korean load
    // below builds "7개" from a new text without another call.
    counter->GetComponent<TextLocalizationController>()->SetLocalizationStringWithReplace("Count", "*", "7");
    EXPECT_EQ(counterText->GetText(), "7 rides, 7 coins");

    texts.LoadScript(kKorean);
    EXPECT_EQ(presetText->GetText(), "안녕");
    EXPECT_EQ(presetText->GetFont(), "Fonts/NanumSquareExtraBold");
    EXPECT_EQ(presetText->GetLanguage(), "ko");
    EXPECT_EQ(counterText->GetText(), "놀이기구 7개, 코인 7개") << "with the same replacement";

    texts.LoadScript(kHebrew);  // the Malay table has no "Count"
    EXPECT_EQ(presetText->GetText(), "Helo");
    EXPECT_EQ(counterText->GetText(), "놀이기구 7개, 코인 7개") << "a missing id keeps the label";

    // A destroyed label no longer follows; a call before the first frame wins over the preset,
    // whether through the controller or a screen setting the label through the manager.
    GameObject::Destroy(counter);
    // Malay is still loaded and lacks "Count", so neither of the next two calls can fill its label
    // yet. The id must be kept all the same for the English load to show it.
    GameObject* early = GameObject::Instantiate(Resources::LoadPrefab("Prefabs/Label"));
    early->GetComponent<TextLocalizationController>()->SetLocalizationString("Count");
    GameObject* byScreen = GameObject::Instantiate(Resources::LoadPrefab("Prefabs/Label"));
    texts.SetLabelLocalizationWithReplace("Count", byScreen->GetComponent<Text>(), "*", "2");
    // The first frame of both new objects, in which the preset "Hello" would overwrite the earlier
    // calls if they did not take precedence.
    _game.Step();
    texts.LoadScript(kEnglish);
    // No replacement was given, so the stars stay as they are in the table.
    EXPECT_EQ(early->GetComponent<Text>()->GetText(), "* rides, * coins");
    EXPECT_EQ(early->GetComponent<TextLocalizationController>()->GetLocalizationId(), "Count");
    // This label was set through the manager alone and still follows two loads, so the id and its
    // replacement must be kept for labels that carry a controller.
    EXPECT_EQ(byScreen->GetComponent<Text>()->GetText(), "2 rides, 2 coins");
    texts.LoadScript(kKorean);
    EXPECT_EQ(byScreen->GetComponent<Text>()->GetText(), "놀이기구 2개, 코인 2개");
}
