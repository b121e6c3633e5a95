// The in-play tutorials: the three texts with the Next button popping between them, the single
// action button, the swallowed back key, the analytics event, when each opens and that it opens
// only once, and what each action grants.
#include "collection/GatchaUIController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "playscreen/PlaySceneUIController.h"
#include "playscreen/PlayingTutorialUIController.h"
#include "playscreen/StartAdItemUIController.h"
#include "tests/playscreen/StartGameFixture.h"

using namespace startgametest;

namespace {
constexpr const char* kTutorial = "PlayingTutorialUI";

class PlayingTutorialUIControllerTest : public StartGameFixture {
protected:
    PlayingTutorialUIController* Tutorial() const { return PlayingTutorialUIController::_sharedInstance; }
    static GameObject* Part(const std::string& name) {
        return GameObject::FindGlobal(std::string(kTutorial) + "/Popup/" + name);
    }
    static std::string BubbleText() {
        return TextAt(std::string(kTutorial) + "/Popup/SpeechBubbleImage/Image_Bubble/Text");
    }
    static float NextScale() { return Part("NextButton")->GetLocalScale().x; }
    // A tap where the player sees the Next button: a shrunk button takes none.
    void TapNext() {
        const Vec2 canvas = Part("NextButton")->GetComponent<RectTransform>()->GetCanvasPosition();
        _game.Tap(Canvas::CanvasToScreenPoint(canvas));
    }
    static bool IsShown(const std::string& name) { return Part(name)->IsActiveInHierarchy(); }
    // Runs a shown tutorial through its two Next presses to its third text.
    void RunToActionButton() {
        StepFor(0.9f);
        TapNext();
        StepFor(0.9f);
        TapNext();
        _game.Step();
    }
};

TEST_F(PlayingTutorialUIControllerTest, EachTutorialShowsItsThreeTextsAndEndsOnItsActionButton) {
    struct Case {
        PlayingTutorialType type;
        const char* texts[3];
        const char* action;
        const char* effect;  // null: none
        const char* analytics;
    };
    const Case cases[] = {
        {PlayingTutorialType::MagicWandTutorial,
         {"Tutorial_Energy_Text01", "Tutorial_Energy_Text02", "Tutorial_Energy_Text03"},
         "TutorialMagicWandButton",
         "EffectImage",
         "energy_10"},
        {PlayingTutorialType::FreeGatchaTutorial,
         {"Tutorial_Gacha_Text01", "Tutorial_Gacha_Text02", "Tutorial_Gacha_Text03"},
         "TutorialFreeGatchaButton",
         nullptr,
         "free_gatcha"},
        {PlayingTutorialType::FreeBoostTutorial,
         {"Tutorial_Boost_Text01", "Tutorial_Boost_Text02", "Tutorial_Boost_Text03"},
         "TutorialFreeBoostButton",
         "BoostEffectImage",
         "boost"},
    };
    const char* actions[] = {"TutorialMagicWandButton", "TutorialFreeGatchaButton", "TutorialFreeBoostButton"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analytics);
        Tutorial()->SetOnUI(c.type);
        _game.Step();
        EXPECT_TRUE(Tutorial()->IsOnUI());
        EXPECT_EQ(BubbleText(), TableText(c.texts[0]));
        for (const char* effect : {"EffectImage", "BoostEffectImage"})
            EXPECT_EQ(IsShown(effect), c.effect && std::string(c.effect) == effect) << effect;
        for (const char* action : actions) EXPECT_FALSE(IsShown(action)) << action;
        EXPECT_EQ(CountAppEvents(std::string("LogAppEvent tutorial playing_tutorial=") + c.analytics), 1u);
        EXPECT_EQ(_analytics.Count(std::string("tutorial {\"playing_tutorial\":\"") + c.analytics + "\"}"), 1u);

        // Next is shrunk to nothing until 0.5 s after each text, so text 3 takes two presses.
        EXPECT_EQ(NextScale(), 0);
        TapNext();
        StepFor(0.4f);
        EXPECT_EQ(NextScale(), 0);
        EXPECT_EQ(Tutorial()->GetTutorialPhase(), 0);
        StepFor(0.5f);
        EXPECT_FLOAT_EQ(NextScale(), 1);
        TapNext();
        TapNext();  // at once again: the button is gone until it pops
        EXPECT_EQ(Tutorial()->GetTutorialPhase(), 1);
        EXPECT_EQ(NextScale(), 0);
        EXPECT_EQ(BubbleText(), TableText(c.texts[1]));
        StepFor(0.9f);
        TapNext();
        _game.Step();
        EXPECT_EQ(BubbleText(), TableText(c.texts[2]));
        for (const char* action : actions) EXPECT_EQ(IsShown(action), std::string(action) == c.action) << action;
        EXPECT_EQ(NextScale(), 0);
        Tutorial()->CloseUI();
    }
}

TEST_F(PlayingTutorialUIControllerTest, TheBackKeyChangesNothingWhileATutorialShows) {
    Tutorial()->SetOnUI(PlayingTutorialType::FreeBoostTutorial);
    Tutorial()->SetOnUI(PlayingTutorialType::FreeBoostTutorial);  // opened twice: one handler
    EXPECT_EQ(BackStackOperations(), (std::vector<std::string>{"QuitBackButtonEvent", "BackButtonEvent"}));
    for (int press = 0; press < 3; ++press) {
        _game.PressBack();
        EXPECT_TRUE(Tutorial()->IsOnUI());
        EXPECT_EQ(BackStackOperations(), (std::vector<std::string>{"QuitBackButtonEvent", "BackButtonEvent"}));
    }
    RunToActionButton();
    EXPECT_TRUE(_game.Click(std::string(kTutorial) + "/Popup/TutorialFreeBoostButton"));
    EXPECT_FALSE(Tutorial()->IsOnUI());
    EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"});
}

TEST_F(PlayingTutorialUIControllerTest, TheMagicWandOpensOnTheFirstFullGaugeOnlyAndStartsTheWandWithoutAHandler) {
    Record()._isSkillTutorial = false;
    Record()._skillPoint = 200000;
    PlaySceneUIController* hud = PlaySceneUIController::_sharedInstance;
    hud->SetSkillUI(200000);
    _game.Step();
    ASSERT_TRUE(Tutorial()->IsOnUI());
    EXPECT_EQ(Tutorial()->GetPlayingTutorialType(), PlayingTutorialType::MagicWandTutorial);
    EXPECT_TRUE(Record()._isSkillTutorial);
    RunToActionButton();
    EXPECT_TRUE(_game.Click(std::string(kTutorial) + "/Popup/TutorialMagicWandButton"));
    EXPECT_FALSE(Tutorial()->IsOnUI());
    EXPECT_TRUE(PlaySceneManager::_sharedInstance->GetIsEvolveMode());
    EXPECT_TRUE(hud->IsSkillInfoUIOn());
    EXPECT_FLOAT_EQ(Record()._skillPoint, 200000) << "paid only when a ride is tapped";
    EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"}) << "no item-mode handler";

    // A later full gauge opens nothing.
    hud->SetSkillUI(0);
    hud->SetSkillUI(200000);
    _game.Step();
    EXPECT_FALSE(Tutorial()->IsOnUI());
}

TEST_F(PlayingTutorialUIControllerTest, TheFreeBoostGivesTenMinutesOfFeverOnceThenTheStartOfferTakesItsPlace) {
    Record()._isBoostTutorial = false;
    Record()._isFeverMode = false;
    Record()._foundTier = 6;
    NewGame();
    StepFor(0.6f);
    ASSERT_TRUE(Tutorial()->IsOnUI());
    EXPECT_EQ(Tutorial()->GetPlayingTutorialType(), PlayingTutorialType::FreeBoostTutorial);
    RunToActionButton();
    const DateTime pressed = DateTime::Now();
    EXPECT_TRUE(_game.Click(std::string(kTutorial) + "/Popup/TutorialFreeBoostButton"));
    EXPECT_TRUE(Record()._isFeverMode);
    EXPECT_TRUE(Record()._isBoostTutorial);
    EXPECT_EQ(Record()._feverModeExpireTime, pressed.AddMinutes(10));
    // The start ad offer follows half a second later, as after any new game of this player.
    StartAdItemUIController* offer = StartAdItemUIController::_sharedInstance;
    StepFor(0.4f);
    EXPECT_FALSE(offer->IsOnUI());
    StepFor(0.2f);
    EXPECT_TRUE(offer->IsOnUI());
    offer->CloseUI();
    StepFor(0.3f);

    // The next new game: the offer, not the tutorial again.
    NewGame();
    StepFor(0.6f);
    EXPECT_FALSE(Tutorial()->IsOnUI());
    EXPECT_TRUE(offer->IsOnUI());
    Record()._isFeverMode = false;
}

TEST_F(PlayingTutorialUIControllerTest, TheLotteryTutorialOpensOnTheLotteryTabAtTheFirstNewGame) {
    Record()._isGatchTutorial = false;
    NewGame();
    StepFor(0.6f);
    ASSERT_TRUE(Tutorial()->IsOnUI());
    EXPECT_EQ(Tutorial()->GetPlayingTutorialType(), PlayingTutorialType::FreeGatchaTutorial);
    EXPECT_EQ(PlaySceneUIController::_sharedInstance->GetTabState(), TabState::Gatcha);
    RunToActionButton();
    EXPECT_TRUE(_game.Click(std::string(kTutorial) + "/Popup/TutorialFreeGatchaButton"));
    EXPECT_FALSE(Tutorial()->IsOnUI());
    // The free draw is under way on the lottery tab, which holds the back key meanwhile.
    EXPECT_TRUE(GatchaUIController::_sharedInstance->IsDrawing());
    EXPECT_EQ(BackStackOperations(), (std::vector<std::string>{"QuitBackButtonEvent", "TabChangeAndroidBackButtonEvent",
                                                               "GatchaBackButtonEvent"}));
    // Once the draw has shown its ride, the key leaves the lottery tab, then asks to quit.
    StepFor(2.0f);
    GatchaUIController::_sharedInstance->OpenBox();
    ASSERT_TRUE(_game.StepUntil([] { return !GatchaUIController::_sharedInstance->IsDrawing(); }, 600));
    _game.PressBack();
    StepFor(0.6f);
    EXPECT_EQ(PlaySceneUIController::_sharedInstance->GetTabState(), TabState::Play);
    _game.PressBack();
    EXPECT_EQ(BackStackOperations(),
              (std::vector<std::string>{"QuitBackButtonEvent", "TwoButtonPopupBackButtonEvent"}));
}
}  // namespace

namespace {
TEST(PlayingTutorialSceneStartTest, AFullGaugeAtTheSceneStartOpensTheWandTutorial) {
    HeadlessGame game;
    LocalizationManager::GetSharedInstance().LoadScript(10);
    ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromResource(RideManager::kRideDataPath));
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.CreateFirstRunPlayerStatistics();
    PlayerStatistics& record = data._playerStat;
    record._isTutorialClear = record._isGatchTutorial = record._isBoostTutorial = true;
    record._isSkillTutorial = false;
    record._skillPoint = 200000;
    data._prevData = {};
    data._prevData._prevRideIndexList = {std::vector<int32_t>(16, 0)};
    data._prevData._prevRideIndexList[0][3] = 2;
    data._prevData._prevScoreList = {10};
    ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
    game.Step();
    PlayingTutorialUIController* tutorial = PlayingTutorialUIController::_sharedInstance;
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(record._isSkillTutorial);
    EXPECT_TRUE(tutorial->IsOnUI());
    game.Step(60);
    EXPECT_TRUE(tutorial->IsOnUI());
}
}  // namespace
