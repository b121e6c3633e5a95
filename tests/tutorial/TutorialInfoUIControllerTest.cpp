// The help pages: the menu and its pages with one back-key handler per open level, the two steps
// of the energy and item page, the exit giving the back key to what was open before, the sort
// offer hidden and brought back, and the tutorial replay that clears the board, saves the game and
// starts the tutorial while the saved history keeps the game in progress.
#include <gtest/gtest.h>

#include "data/RecordSerializer.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "platform/FakeDeviceInfo.h"
#include "playscreen/PlaySceneUIController.h"
#include "tests/gameui/PanelFixture.h"
#include "tutorial/TutorialInfoUIController.h"
#include "tutorial/TutorialUIController.h"

using namespace paneltest;

namespace {
using Page = TutorialInfoUIController::Page;
constexpr const char* kHelp = "TutorialInfoCanvas/TutorialInfoUI";
const std::string kMenu = std::string(kHelp) + "/HelpButtonUIAnchor/";
const std::string kSkill = std::string(kHelp) + "/SkillInfoTutorialAnchor/BottomAnchor/";

class TutorialInfoUIControllerTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        _help = TutorialInfoUIController::_sharedInstance;
        ASSERT_NE(_help, nullptr);
        _rootStack = BackStackOperations();
    }
    float ForwardAlpha() const { return _help->GetGameObject()->GetComponent<Image>()->GetColor().a; }
    bool IsMenuShown() const { return _help->IsOnUI() && Object(kMenu)->IsActiveSelf(); }
    bool IsBackdropShown() const { return Object(std::string(kHelp) + "/TutorialBackImage")->IsActiveSelf(); }
    // The help's own handlers on the stack, bottom first.
    std::vector<std::string> HelpStack() const {
        std::vector<std::string> names = BackStackOperations();
        names.erase(names.begin(), names.begin() + static_cast<long>(std::min(names.size(), _rootStack.size())));
        return names;
    }

    TutorialInfoUIController* _help = nullptr;
    std::vector<std::string> _rootStack;
};

TEST_F(TutorialInfoUIControllerTest, TheOverlayStartsClosedAndOpensOnItsMenu) {
    EXPECT_FALSE(_help->IsOnUI());
    EXPECT_FALSE(_help->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(_help->GetGameObject()->GetLocalPosition().y, -5000);

    _help->SetOnUI(false);
    EXPECT_TRUE(IsMenuShown());
    EXPECT_TRUE(IsBackdropShown());
    EXPECT_TRUE(IsPlacedAtOrigin(_help->GetGameObject()));
    EXPECT_EQ(ForwardAlpha(), 0.0f);
    EXPECT_EQ(HelpStack(), std::vector<std::string>{"TutorialInfoUIController::MenuBackButtonEvent"});
    _help->SetOnUI(false);
    EXPECT_EQ(HelpStack().size(), 1u) << "reopened, still one handler";

    ASSERT_TRUE(_game.Click(kMenu + "TopAnchor/ExitButton"));
    EXPECT_FALSE(_help->IsOnUI());
    EXPECT_EQ(_help->GetGameObject()->GetLocalPosition().y, -5000);
    EXPECT_EQ(BackStackOperations(), _rootStack) << "the next back press goes to what was open before";
    EXPECT_EQ(Plays(SfxType::UI_Button), 1u);
}

TEST_F(TutorialInfoUIControllerTest, EveryPageLeavesByItsOkButtonOrTheBackKey) {
    struct Case {
        Page page;
        const char* button;
        const char* okButton;
        const char* handler;
    };
    const Case cases[] = {
        {Page::Game, "TopAnchor/GameInfoHelpButton", "/GameInfoTutorialAnchor/OkButton",
         "TutorialInfoUIController::GameInfoBackButtonEvent"},
        {Page::Fever, "TopAnchor/FeverInfoHelpButton", "/FeverInfoTutorialAnchor/OkButton",
         "TutorialInfoUIController::FeverInfoBackButtonEvent"},
        {Page::Skill, "BottomAnchor/SkillInfoHelpButton", "/SkillInfoTutorialAnchor/BottomAnchor/EnergyInfo/OkButton",
         "TutorialInfoUIController::SkillInfoBackButtonEvent"},
    };
    _help->SetOnUI(false);
    for (const Case& c : cases) {
        for (bool isByBackKey : {false, true}) {
            SCOPED_TRACE(std::string(c.button) + (isByBackKey ? " back key" : " OK"));
            ASSERT_TRUE(_game.Click(kMenu + c.button));
            EXPECT_TRUE(_help->IsPageOn(c.page));
            EXPECT_FALSE(Object(kMenu)->IsActiveSelf());
            EXPECT_FALSE(IsBackdropShown());
            EXPECT_EQ(ForwardAlpha(), 1.0f) << "opaque white behind the page";
            EXPECT_EQ(HelpStack(),
                      (std::vector<std::string>{"TutorialInfoUIController::MenuBackButtonEvent", c.handler}));
            _audio->ClearLog();
            if (isByBackKey) _game.PressBack();
            else ASSERT_TRUE(_game.Click(std::string(kHelp) + c.okButton));
            EXPECT_FALSE(_help->IsPageOn(c.page));
            EXPECT_TRUE(IsMenuShown());
            EXPECT_TRUE(IsBackdropShown());
            EXPECT_EQ(ForwardAlpha(), 0.0f);
            EXPECT_EQ(HelpStack(), std::vector<std::string>{"TutorialInfoUIController::MenuBackButtonEvent"});
            EXPECT_EQ(Plays(SfxType::UI_Button), isByBackKey ? 0u : 1u);
        }
    }
    _game.PressBack();
    EXPECT_FALSE(_help->IsOnUI()) << "the back key on the menu closes the overlay";
    EXPECT_EQ(BackStackOperations(), _rootStack);
}

TEST_F(TutorialInfoUIControllerTest, TheEnergyAndItemPageStepsWithTheBackKey) {
    _help->SetOnUI(false);
    ASSERT_TRUE(_game.Click(kMenu + "BottomAnchor/SkillInfoHelpButton"));
    EXPECT_FALSE(_help->IsSkillStepOn()) << "the energy step first";
    ASSERT_TRUE(_game.Click(kSkill + "EnergyInfo/NextButton"));
    EXPECT_TRUE(_help->IsSkillStepOn());
    EXPECT_FALSE(Object(kSkill + "EnergyInfo")->IsActiveSelf());
    EXPECT_EQ(HelpStack().size(), 3u);
    ASSERT_TRUE(_game.Click(kSkill + "SkillInfo/PrevButton"));
    EXPECT_FALSE(_help->IsSkillStepOn());
    EXPECT_EQ(HelpStack().size(), 2u);

    // Back on the item step: the energy step; again: the menu; a third time: closed.
    ASSERT_TRUE(_game.Click(kSkill + "EnergyInfo/NextButton"));
    _game.PressBack();
    EXPECT_TRUE(_help->IsPageOn(Page::Skill));
    EXPECT_FALSE(_help->IsSkillStepOn());
    _game.PressBack();
    EXPECT_TRUE(IsMenuShown());
    _game.PressBack();
    EXPECT_FALSE(_help->IsOnUI());
    EXPECT_EQ(BackStackOperations(), _rootStack);

    // Left by the item step's OK, the page comes back on that step, with its handler.
    _help->SetOnUI(false);
    ASSERT_TRUE(_game.Click(kMenu + "BottomAnchor/SkillInfoHelpButton"));
    ASSERT_TRUE(_game.Click(kSkill + "EnergyInfo/NextButton"));
    ASSERT_TRUE(_game.Click(kSkill + "SkillInfo/OkButton"));
    EXPECT_EQ(HelpStack().size(), 1u) << "both the page's and the step's handlers are gone";
    ASSERT_TRUE(_game.Click(kMenu + "BottomAnchor/SkillInfoHelpButton"));
    EXPECT_TRUE(_help->IsSkillStepOn());
    EXPECT_EQ(HelpStack().size(), 3u);
    _game.PressBack();
    EXPECT_FALSE(_help->IsSkillStepOn());
}

TEST_F(TutorialInfoUIControllerTest, TheSortOfferComesBackOnCloseButNotAfterAReplay) {
    PlaySceneUIController* playScreen = PlaySceneUIController::_sharedInstance;
    playScreen->SetOnOffAdSortUI(false);  // the help button hides it right after opening
    _help->SetOnUI(true);
    ASSERT_TRUE(_game.Click(kMenu + "TopAnchor/ExitButton"));
    EXPECT_TRUE(playScreen->IsSortUIOn());

    playScreen->SetOnOffAdSortUI(false);
    _help->SetOnUI(false);
    _help->CloseUI();
    EXPECT_FALSE(playScreen->IsSortUIOn()) << "not shown at the opening, not shown at the close";
}

TEST_F(TutorialInfoUIControllerTest, TheReplayClearsTheBoardSavesTheGameAndStartsTheTutorial) {
    GameObject* tutorialObject = GameObject::Instantiate(Resources::LoadPrefab("Prefabs/TutorialUI"));
    TutorialUIController* tutorial = tutorialObject->GetComponent<TutorialUIController>();
    tutorialObject->SetActive(false);
    Resume({{0, 0, 3}, {1, 1, 2}, {2, 2, 1}}, 120);
    const std::vector<int32_t> board = _board->GetBoardTiers();
    PlaySceneUIController* playScreen = PlaySceneUIController::_sharedInstance;
    playScreen->SetOnOffAdSortUI(false);
    _help->SetOnUI(true);
    Record()._coin = 2468;

    ASSERT_TRUE(_game.Click(kMenu + "TopAnchor/TutorialReplayButton"));
    EXPECT_EQ(_board->GetBoardTiers(), std::vector<int32_t>(16, 0)) << "the board is cleared for the tutorial";
    EXPECT_FALSE(_help->IsOnUI());
    std::vector<std::string> tutorialStack = _rootStack;
    tutorialStack.push_back("BackButtonEvent");  // the tutorial's own, above the game's
    EXPECT_EQ(BackStackOperations(), tutorialStack);
    EXPECT_FALSE(playScreen->IsSortUIOn()) << "the offer does not come back after a replay";
    EXPECT_TRUE(tutorial->GetIsActive());
    EXPECT_FALSE(tutorial->GetIsFirstTutorial()) << "started as a replay";

    // Saved: the record, and the history that still holds the game in progress.
    PlayerStatistics storedRecord;
    PrevData storedHistory;
    std::string error;
    Preferences& prefs = Preferences::GetSharedInstance();
    ASSERT_TRUE(RecordSerializer::FromText(prefs.GetString("GameData"), storedRecord, error)) << error;
    ASSERT_TRUE(RecordSerializer::FromText(prefs.GetString("PrevData"), storedHistory, error)) << error;
    EXPECT_EQ(storedRecord._coin, 2468);
    EXPECT_EQ(storedHistory._prevRideIndexList.back(), board);

    // The end of a replay opens the help again; the game board can come back from the history.
    _help->SetOnUI(false);
    EXPECT_TRUE(IsMenuShown());
}

TEST_F(TutorialInfoUIControllerTest, OnIosTheAnchorsClearTheNotchAndTheHomeIndicator) {
    auto y = [](const std::string& path) { return Object(std::string(kHelp) + "/" + path)->GetLocalPosition().y; };
    const char* tops[] = {"HelpButtonUIAnchor/TopAnchor", "GameInfoTutorialAnchor/TopAnchor",
                          "FeverInfoTutorialAnchor/TopAnchor"};
    const char* bottoms[] = {"HelpButtonUIAnchor/BottomAnchor", "SkillInfoTutorialAnchor/BottomAnchor"};
    std::vector<float> before;
    for (const char* path : tops) before.push_back(y(path));
    for (const char* path : bottoms) before.push_back(y(path));

    _game.GetDeviceInfo().SetPlatform(PlatformKind::IOS);
    OpenGameScene();  // the harness screen is 1125 x 2436: narrower than 0.47 of its height
    size_t k = 0;
    for (const char* path : tops) EXPECT_EQ(y(path), before[k++] - 66) << path;
    for (const char* path : bottoms) EXPECT_EQ(y(path), before[k++] + 60) << path;
}

TEST_F(TutorialInfoUIControllerTest, WithoutATutorialTheReplayLeavesTheGameAlone) {
    Resume({{0, 0, 3}, {1, 1, 2}}, 50);
    const std::vector<int32_t> board = _board->GetBoardTiers();
    _help->SetOnUI(false);
    _game.ExpectError("no first-play tutorial in the scene");
    ASSERT_TRUE(_game.Click(kMenu + "TopAnchor/TutorialReplayButton"));
    EXPECT_EQ(_board->GetBoardTiers(), board);
    EXPECT_TRUE(IsMenuShown());
}

}  // namespace
