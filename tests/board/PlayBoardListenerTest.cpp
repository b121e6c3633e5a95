// The board's seam to the screens, with no screen at all: the game scene's board, turn
// controller, camera and touch area only, and a listener that records what the board tells it.
// A game is started, turns are played, the game ends and the result's restart starts the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/PeopleController.h"
#include "board/PlayBoardController.h"
#include "board/PlayBoardListener.h"
#include "board/PlaySceneCommands.h"
#include "board/PlaySceneManager.h"
#include "board/RideController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "tests/board/BoardScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestCatalogue.h"

namespace {

constexpr int kSize = 4;

// Every event and question as one line, in the order the board sent them.
class RecordingListener : public PlayBoardListener {
public:
    mutable std::vector<std::string> _eventList;
    std::vector<std::string> Take() { return std::exchange(_eventList, {}); }

    void OnTurnSettled() override { Add("TurnSettled"); }
    void OnPopulationChanged(int32_t population) override { Add("Population " + std::to_string(population)); }
    void OnBestPopulationChanged(int32_t best) override { Add("BestPopulation " + std::to_string(best)); }
    void OnCoinChanged(int32_t coin) override { Add("Coin " + std::to_string(coin)); }
    void OnSkillPointChanged(float skillPoint) override { Add("SkillPoint " + Number(skillPoint)); }
    void ShowSkillGauge(float skillPoint) override { Add("SkillGauge " + Number(skillPoint)); }
    bool DelaySkillPointUp(float delay) override {
        Add("DelaySkillPointUp " + Number(delay));
        return false;
    }
    void OnNewRideFound() override { Add("NewRideFound"); }
    void RefreshItemButtons() override { Add("RefreshItemButtons"); }
    void OnItemApplied() override { Add("ItemApplied"); }
    void ShowPlayScreen() override { Add("ShowPlayScreen"); }
    void ClosePlayScreen() override { Add("ClosePlayScreen"); }
    void ShowFeverMode() override { Add("ShowFeverMode"); }
    void OnFreeGatchaGranted() override { Add("FreeGatchaGranted"); }
    void HideSortOffer() override { Add("HideSortOffer"); }
    void OpenNoMoveWarning() override { Add("NoMoveWarning"); }
    void OpenResult(int32_t population) override { Add("Result " + std::to_string(population)); }
    bool HasFirstPlayTutorial() const override { return Add("HasFirstPlayTutorial?"), false; }
    bool IsFirstPlayTutorialOnScreen() const override { return Add("IsFirstPlayTutorialOnScreen?"), false; }
    void OpenFirstPlayTutorial() override { Add("FirstPlayTutorial"); }
    void OpenGatchaTutorial() override { Add("GatchaTutorial"); }
    bool IsPlayTabShown() const override { return Add("IsPlayTabShown?"), true; }
    void OpenBoostTutorial() override { Add("BoostTutorial"); }
    void OpenStartAdOffer() override { Add("StartAdOffer"); }
    void SetQuitBackButtonEvent(const void*, std::function<void()> handler) override {
        Add("SetQuitBackButtonEvent");
        _quitBackButtonEvent = std::move(handler);
    }
    void RemoveQuitBackButtonEvent(const void*) override { Add("RemoveQuitBackButtonEvent"); }
    void OpenQuitConfirmation(std::function<void()>) override { Add("QuitConfirmation"); }

    std::function<void()> _quitBackButtonEvent;

private:
    void Add(std::string line) const { _eventList.push_back(std::move(line)); }
    static std::string Number(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
};

class PlayBoardListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestCatalogueOptions options;
        options._level = [](int, int, int) {
            TestSkinLevel level;
            level._coin = "0";  // no fee: the coin count stays put
            level._skill = "10";
            return level;
        };
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(MakeTestCatalogue({2, 2, 2, 2, 2}, options), "test"));
        GameDataManager& data = GameDataManager::GetSharedInstance();
        data.CreateFirstRunPlayerStatistics();
        data._prevData = {};
        PlayerStatistics& record = data._playerStat;
        record._isTutorialClear = record._isGatchTutorial = record._isBoostTutorial = true;
        _previous = PlayBoardListener::SetListener(&_listener);
        LoadBoardScene();
    }
    void TearDown() override { PlayBoardListener::SetListener(_previous); }

    void LoadBoardScene() {
        boardscene::LoadBoardScene();
        _board = PlayBoardController::_sharedInstance;
        _manager = PlaySceneManager::_sharedInstance;
        ASSERT_NE(_board, nullptr);
        ASSERT_NE(_manager, nullptr);
    }

    PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }

    HeadlessGame _game;
    RecordingListener _listener;
    PlayBoardListener* _previous = nullptr;
    PlayBoardController* _board = nullptr;
    PlaySceneManager* _manager = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(PlayBoardListenerTest, TurnsAGameOverAndARestartReachTheListenerInOrder) {
    // The scene starts: the back key's root handler, the per-game state, the play screen, a new game.
    EXPECT_EQ(_listener.Take(), Events{"SetQuitBackButtonEvent"});
    _game.Step();
    ASSERT_TRUE(_board->IsBuilt());
    EXPECT_EQ(_listener.Take(),
              (Events{"Coin 1000", "RefreshItemButtons", "SkillGauge 0", "Population 0", "BestPopulation 0",
                      "ShowPlayScreen", "SkillGauge 0", "Population 0", "Coin 1000", "RefreshItemButtons"}));

    // A merge into a tier never reached: the new-ride notice at once; at the settlement the ride
    // yields its energy, the population grows, the best follows, and the turn has settled.
    ASSERT_TRUE(_board->LayOutRides({0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    _manager->ProcessSwipe(Direction::Upper);
    EXPECT_EQ(_listener.Take(), Events{"NewRideFound"});
    _game.StepSeconds(0.3f);
    EXPECT_EQ(_listener.Take(),
              (Events{"SkillPoint 10", "Population 5", "BestPopulation 5", "Coin 1000", "TurnSettled"}));
    EXPECT_EQ(_board->GetCurrentScore(), 5);
    EXPECT_FLOAT_EQ(Record()._skillPoint, 10);

    // No move left: the warning first; once it was seen, the next swipe ends the game and the
    // result opens about 2 s later with the population.
    std::vector<int32_t> stuck;
    for (int i = 0; i < kSize; ++i)
        for (int j = 0; j < kSize; ++j) stuck.push_back(1 + (i + j) % 2);
    ASSERT_TRUE(_board->LayOutRides(stuck));
    _manager->ProcessSwipe(Direction::Upper);
    _game.Step();
    EXPECT_EQ(_listener.Take(), Events{"NoMoveWarning"});
    EXPECT_TRUE(_manager->GetIsInputEnable());
    Record()._isCantMovePopup = true;  // what closing the warning does
    _manager->ProcessSwipe(Direction::Upper);
    _game.StepSeconds(1.9f);
    EXPECT_EQ(_listener.Take(), (Events{"ClosePlayScreen", "FreeGatchaGranted", "HideSortOffer"}));
    _game.StepSeconds(0.3f);
    EXPECT_EQ(_listener.Take(), Events{"Result 5"});
    EXPECT_FLOAT_EQ(Record()._skillPoint, 0);
    EXPECT_FALSE(_manager->GetIsInputEnable());

    // The result's restart, through the commands the play scene offers: a new game.
    PlaySceneCommands* scene = PlaySceneCommands::GetCurrent();
    ASSERT_EQ(scene, _manager);
    scene->RestartGame();
    EXPECT_EQ(_listener.Take(),
              (Events{"Coin 1000", "RefreshItemButtons", "SkillGauge 0", "Population 5", "BestPopulation 5",
                      "SkillGauge 0", "Population 0", "Coin 1000", "RefreshItemButtons"}));
    EXPECT_EQ(_board->GetCurrentScore(), 0);
    EXPECT_EQ(_board->GetLendRideList().size(), 2u);
    EXPECT_TRUE(_manager->GetIsInputEnable());

    // The back key's root handler asks for the quit confirmation.
    ASSERT_TRUE(_listener._quitBackButtonEvent);
    _listener._quitBackButtonEvent();
    EXPECT_EQ(_listener.Take(), Events{"QuitConfirmation"});
    EXPECT_EQ(_game.GetLog().GetErrors(), std::vector<std::string>{});
}

TEST_F(PlayBoardListenerTest, AVisitorsEnergyCellNoScreenTakesIsCreditedAtOnceUpToTheCap) {
    _game.Step();
    struct Case {
        const char* name;
        float before, after;
    };
    const Case cases[] = {{"one cell", 1000, 21000}, {"capped", 195000, 200000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record()._skillPoint = c.before;
        PeopleController* visitor = PeopleController::CreatePeople(_board->GetTile(1, 1), PeopleType::Special_Skill);
        ASSERT_NE(visitor, nullptr);
        _listener.Take();
        visitor->RewardImmediate();
        EXPECT_EQ(_listener.Take(), Events{"DelaySkillPointUp 1"});
        EXPECT_FLOAT_EQ(Record()._skillPoint, c.after);
        EXPECT_FALSE(visitor->IsBalloonShown());
    }
}

}  // namespace
