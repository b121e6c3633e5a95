// The language list: 17 buttons in the table's order, each in its own words and font; opening
// it scrolls to the current language (or to y 0 for a language without a button) with its
// back-key handler; the current language only closes the list; another one saves the game and
// reloads the scene in the new language with the board, the population and the gauge intact.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/RecordSerializer.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "platform/LanguageTable.h"
#include "playscreen/PlaySceneUIController.h"
#include "settings/LanguageSelectUIController.h"
#include "settings/SettingUIController.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
constexpr const char* kList = "PlaySceneCanvas/PlaySceneUI/TabAnchor/SettingTab/LanguageSelectUI";
constexpr const char* kContent =
    "PlaySceneCanvas/PlaySceneUI/TabAnchor/SettingTab/LanguageSelectUI/Popup/Scroll View/Viewport/Content";
constexpr int kThai = 36;
constexpr int kKorean = 23;
constexpr int kDutch = 9;

std::string ButtonPath(int index) { return std::string(kContent) + "/LanguageButton" + std::to_string(index); }

class LanguageSelectUIControllerTest : public PanelFixture {
protected:
    LanguageSelectUIController* List() const { return LanguageSelectUIController::_sharedInstance; }
    static float AnchoredY(const std::string& path) {
        return Object(path)->GetComponent<RectTransform>()->GetAnchoredPosition().y;
    }
    static float ContentY() { return Object(kContent)->GetLocalPosition().y; }
    static int CurrentLanguage() { return LocalizationManager::GetSharedInstance().GetCurrentSystemLanguage(); }
    // A game under way: a board two turns in, its population and a part-filled gauge.
    void PlaySomeTurns() {
        Resume({{0, 0, 2}, {0, 1, 2}, {3, 3, 1}}, 40);
        ASSERT_TRUE(PlayTurn());
        ASSERT_TRUE(PlayTurn());
        Record()._skillPoint = 31234;
        PlaySceneUIController::_sharedInstance->SetSkillUI(Record()._skillPoint);
    }
};

TEST_F(LanguageSelectUIControllerTest, EachButtonNamesItsLanguageInItsOwnWordsAndFont) {
    ASSERT_NE(List(), nullptr);
    EXPECT_FALSE(List()->IsOnUI()) << "closed before its first frame";
    EXPECT_EQ(Object(kList)->GetLocalPosition().y, LanguageSelectUIController::kParkedY);
    const int expected[] = {10, 23, 22, 40, 41, 30, 15, 34, 14, 21, 28, 36, 39, 20, 35, 8, 26};
    for (int i = 0; i < LanguageSelectUIController::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LanguageSelectUIController::GetButtonLanguage(i), expected[i]);
        const Text* label = Object(ButtonPath(i) + "/Text")->GetComponent<Text>();
        EXPECT_EQ(label->GetText(), TableText(LanguageSelectUIController::GetButtonTextId(i)));
        EXPECT_EQ(label->GetFont(), LanguageTable::GetLabelFont(expected[i]));
        EXPECT_EQ(label->GetLanguage(), LanguageTable::GetTextLanguage(expected[i]));
    }
    EXPECT_EQ(TextAt(ButtonPath(11) + "/Text"), "ภาษาไทย");
    EXPECT_EQ(Object(ButtonPath(11) + "/Text")->GetComponent<Text>()->GetFont(), "Fonts/NotoSansThaiUI-Bold");
    EXPECT_EQ(LanguageSelectUIController::GetButtonLanguage(17), -1);
}

TEST_F(LanguageSelectUIControllerTest, OpeningScrollsToTheCurrentLanguageAndTheBackKeyCloses) {
    struct Case {
        int language;
        int button;  // -1: none
    };
    for (const Case c : {Case{kEnglish, 0}, Case{kThai, 11}, Case{kDutch, -1}}) {
        SCOPED_TRACE(c.language);
        LocalizationManager::GetSharedInstance().LoadScript(c.language);
        const size_t stackBefore = BackStack().size();
        List()->SetOnUI();
        EXPECT_TRUE(List()->IsOnUI());
        EXPECT_TRUE(IsPlacedAtOrigin(Object(kList)));
        const float y = c.button < 0 ? 0 : AnchoredY(ButtonPath(c.button));
        // Centred on the language, kept within the list's scrolling.
        EXPECT_EQ(ContentY(), std::clamp(-877 - y, 0.0f, LanguageSelectUIController::kScrollRange));
        // The view is filled from its top: the first button's top edge lies near the view's.
        const float firstTop = -AnchoredY(ButtonPath(0)) - 100 - ContentY();
        if (c.button <= 0) {
            EXPECT_LT(firstTop, 60.0f) << "no empty band above the list";
        }
        EXPECT_EQ(AnchoredY(std::string(kContent) + "/SelectedImage"), y);
        EXPECT_EQ(Object(std::string(kContent) + "/SelectedImage")->IsActiveSelf(), c.button >= 0);
        EXPECT_EQ(BackStack().size(), stackBefore + 1);
        List()->SetOnUI();
        EXPECT_EQ(BackStack().size(), stackBefore + 1) << "one handler however often it opens";

        _game.PressBack();
        EXPECT_FALSE(List()->IsOnUI());
        EXPECT_EQ(Object(kList)->GetLocalPosition().y, LanguageSelectUIController::kParkedY);
        EXPECT_EQ(BackStack().size(), stackBefore);
    }
    // The scrolling is the content's height less the view's (1754), and it reaches the last button.
    const float contentHeight = Object(kContent)->GetComponent<RectTransform>()->GetSizeDelta().y;
    EXPECT_NEAR(contentHeight - 1754, LanguageSelectUIController::kScrollRange, 1.0f);
    EXPECT_GE(LanguageSelectUIController::kScrollRange, -AnchoredY(ButtonPath(16)) + 100 - 1754);
}

TEST_F(LanguageSelectUIControllerTest, TheCurrentLanguageOnlyClosesTheList) {
    PlaySomeTurns();
    const std::string storedRecord = Preferences::GetSharedInstance().GetString("GameData");
    const std::string storedHistory = Preferences::GetSharedInstance().GetString("PrevData");
    const SettingUIController* setting = SettingUIController::_sharedInstance;
    const std::vector<std::string> stack = BackStackOperations();

    ASSERT_TRUE(_game.Click("PlaySceneCanvas/PlaySceneUI/TabAnchor/SettingTab/LANGUAGE_Button"));
    ASSERT_TRUE(List()->IsOnUI());
    ASSERT_TRUE(_game.Click(ButtonPath(0)));
    _game.Step(2);
    EXPECT_FALSE(List()->IsOnUI());
    EXPECT_EQ(SettingUIController::_sharedInstance, setting) << "no reload";
    EXPECT_EQ(CurrentLanguage(), kEnglish);
    EXPECT_EQ(Preferences::GetSharedInstance().GetString("GameData"), storedRecord) << "no save";
    EXPECT_EQ(Preferences::GetSharedInstance().GetString("PrevData"), storedHistory);
    EXPECT_EQ(BackStackOperations(), stack) << "the list's handler is gone with it";
}

TEST_F(LanguageSelectUIControllerTest, AnotherLanguageReloadsTheSceneWithTheGameIntact) {
    PlaySomeTurns();
    const std::vector<int32_t> board = _board->GetBoardTiers();
    const int32_t population = _board->GetCurrentScore();
    const float energy = Record()._skillPoint;
    const std::string gaugeText =
        TextAt("PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/BottomUI/SkillGauge/Gauge/Text_Info");
    ASSERT_GT(population, 0);

    for (int language : {kThai, kEnglish, kKorean}) {
        SCOPED_TRACE(language);
        const SettingUIController* setting = SettingUIController::_sharedInstance;
        List()->SetOnUI();
        const int button = LanguageTable::Find(language)._button;
        ASSERT_TRUE(_game.Click(ButtonPath(button)));
        _game.Step(2);
        ASSERT_NE(SettingUIController::_sharedInstance, setting) << "the game scene was loaded afresh";
        EXPECT_EQ(SceneManager::GetLastLoadErrorCount(), 0);
        EXPECT_EQ(CurrentLanguage(), language);
        EXPECT_EQ(Preferences::GetSharedInstance().GetInt("LocalizationIndex", -1), language) << "the choice is stored";
        _board = PlayBoardController::_sharedInstance;
        EXPECT_EQ(_board->GetBoardTiers(), board);
        EXPECT_EQ(_board->GetCurrentScore(), population);
        EXPECT_EQ(Record()._skillPoint, energy);
        EXPECT_EQ(
            TextAt("PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/TopUI/LEFT/PopulationImage/PopulationText"),
            std::to_string(population));
        EXPECT_EQ(TextAt("PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/BottomUI/SkillGauge/Gauge/Text_Info"),
                  gaugeText);
        // The rebuilt screens speak the new language in its font.
        const Text* title = Object("PlaySceneCanvas/PlaySceneUI/TabAnchor/SettingTab/TitleText")->GetComponent<Text>();
        EXPECT_EQ(title->GetText(), TableText("Setting_Title"));
        EXPECT_EQ(title->GetFont(), LanguageTable::GetLabelFont(language));
        EXPECT_FALSE(List()->IsOnUI());
    }
    // What was saved before the reload is the game that came back.
    PrevData stored;
    std::string error;
    ASSERT_TRUE(RecordSerializer::FromText(Preferences::GetSharedInstance().GetString("PrevData"), stored, error))
        << error;
    EXPECT_EQ(stored._prevRideIndexList.back(), board);
}

}  // namespace
