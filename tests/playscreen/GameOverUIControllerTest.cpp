// The no-moves warning: fixed texts from the string table, dismissed by the back key, with the
// ad-paid sort offered only while this game has not used it.
#include "playscreen/GameOverUIController.h"
#include "playscreen/PlaySceneUIController.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
using GameOverUIControllerTest = PanelFixture;

TEST_F(GameOverUIControllerTest, ShowsItsFixedTextsFromTheStringTable) {
    GameOverUIController::_sharedInstance->SetOnUI();
    _game.Step();
    EXPECT_EQ(Plays(SfxType::Warning), 1u);
    EXPECT_EQ(TextAt("GameOverUI/Popup/TitleText"), TableText("Pop_CantMove_Title"));
    EXPECT_EQ(TextAt("GameOverUI/Popup/ScriptText"), TableText("Pop_CantMove_Text"));
    EXPECT_EQ(TextAt("GameOverUI/Popup/OkButton/Text"), TableText("Button_Ok"));
}

TEST_F(GameOverUIControllerTest, BackKeyDismissesTheWarningAndOffersTheSortWhenUnused) {
    for (bool isAdViewSort : {false, true}) {
        SCOPED_TRACE(isAdViewSort ? "sort already used" : "sort unused");
        Record()._isCantMovePopup = false;
        Record()._isAdViewSort = isAdViewSort;
        PlaySceneUIController::_sharedInstance->SetOnOffAdSortUI(false);
        GameOverUIController* warning = GameOverUIController::_sharedInstance;
        warning->SetOnUI();
        warning->SetOnUI();  // asked twice (a dead move by key while it shows): one handler
        EXPECT_EQ(BackStackOperations(), (std::vector<std::string>{"QuitBackButtonEvent", "BackButtonEvent"}));
        _game.PressBack();
        EXPECT_FALSE(warning->IsPanelOn());
        EXPECT_TRUE(Record()._isCantMovePopup);
        EXPECT_EQ(PlaySceneUIController::_sharedInstance->IsSortUIOn(), !isAdViewSort);
        EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"});
        StepFor(0.3f);
    }
}
}  // namespace
