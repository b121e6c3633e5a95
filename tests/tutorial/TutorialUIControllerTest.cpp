// The first-play tutorial on the real game scene: only the scripted swipe moves the board, the
// back key does nothing, the undo lesson lays out its board, the end clears the tutorial with the
// game music and the game goes on from the tutorial's board; a replay returns to the game that
// was in progress.
#include <gtest/gtest.h>

#include "board/PlayBoardController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "services/TesselAudioManager.h"
#include "tests/support/HeadlessGame.h"
#include "tutorial/TutorialUIController.h"

namespace {
// Board tiers in the order [0][0], [0][1], ..., [3][3] from (row, column, tier) triples.
std::vector<int32_t> Tiers(std::initializer_list<std::array<int, 3>> rides) {
    std::vector<int32_t> tiers(16, 0);
    for (const auto& r : rides) tiers[static_cast<size_t>(r[0] * 4 + r[1])] = r[2];
    return tiers;
}

class TutorialUITest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RideManager::Init());
        _game.SetFirstPlayTutorial(true);
        GameObject::Instantiate(Resources::LoadPrefab("Prefabs/TesselAudioManager"));
    }
    void StartScene() {
        ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
        _game.Step();
        _board = PlayBoardController::_sharedInstance;
        _tutorial = TutorialUIController::_sharedInstance;
        ASSERT_NE(_board, nullptr);
        ASSERT_NE(_tutorial, nullptr);
    }
    // staleHistory: an undo history left from before (its record was lost), stored.
    void FirstPlay(const std::vector<std::vector<int32_t>>& staleHistory = {}) {
        Data().LoadData();  // nothing stored: the first-run record, tutorial not cleared
        if (!staleHistory.empty()) {
            Data()._prevData._prevRideIndexList = staleHistory;
            Data()._prevData._prevScoreList.assign(staleHistory.size(), 50);
            Data().SavePrevData();
        }
        StartScene();
        _game.StepSeconds(0.6f);
        ASSERT_TRUE(_tutorial->GetIsActive());
    }
    // A swipe through the middle of the screen towards a diagonal.
    void Swipe(Direction dir, float length = 200) {
        const Vec2 centre = _game.GetScreenSize() * 0.5f;
        Vec2 d{};
        switch (dir) {
            case Direction::Upper: d = {-1, 1}; break;
            case Direction::Left: d = {-1, -1}; break;
            case Direction::Right: d = {1, 1}; break;
            default: d = {1, -1}; break;
        }
        _game.Swipe(centre, centre + d * (length * 0.7071f));
    }
    // Waits for the hand and makes the scripted swipes up to the undo lesson.
    void SwipeThroughTheScript() {
        for (int phase = _tutorial->GetInputPhase(); phase < 6; ++phase) {
            ASSERT_TRUE(_game.StepUntil([&] { return _tutorial->GetIsInputEnable(); })) << "phase " << phase;
            Swipe(TutorialUIController::GetExpectedDirection(phase));
            ASSERT_EQ(_tutorial->GetInputPhase(), phase + 1);
            _game.StepSeconds(0.2f);
        }
        _game.StepSeconds(0.6f);
    }
    bool IsBgmPlaying(BgmType type) {
        AudioSource* source = TesselAudioManager::_sharedInstance->GetBgmAudioSource(type);
        return source && source->IsPlaying();
    }
    GameDataManager& Data() { return GameDataManager::GetSharedInstance(); }
    PlayerStatistics& Record() { return Data()._playerStat; }

    HeadlessGame _game;
    PlayBoardController* _board = nullptr;
    TutorialUIController* _tutorial = nullptr;
};

TEST_F(TutorialUITest, OnlyTheScriptedSwipeMovesTheBoardAndTheBackKeyDoesNothing) {
    FirstPlay();
    EXPECT_TRUE(IsBgmPlaying(BgmType::TutorialBgm));
    _game.StepSeconds(2.1f);
    const std::vector<int32_t> start = Tiers({{2, 3, 1}, {0, 1, 1}});
    EXPECT_EQ(_board->GetBoardTiers(), start);
    // Before the hand shows, even the expected swipe is ignored.
    Swipe(Direction::Lower);
    EXPECT_EQ(_tutorial->GetInputPhase(), 0);
    ASSERT_TRUE(_game.StepUntil([&] { return _tutorial->GetIsInputEnable(); }));

    for (Direction wrong : {Direction::Left, Direction::Right, Direction::Upper}) {
        Swipe(wrong);
        _game.StepSeconds(0.2f);
        EXPECT_EQ(_board->GetBoardTiers(), start) << static_cast<int>(wrong);
    }
    Swipe(Direction::Lower, 40);  // shorter than 50 pixels
    _game.StepSeconds(0.2f);
    EXPECT_EQ(_board->GetBoardTiers(), start);
    _game.PressBack();
    EXPECT_TRUE(_tutorial->GetIsActive());
    EXPECT_EQ(_tutorial->GetInputPhase(), 0);
    // The arrow keys count as the swipes: the wrong ones move nothing, neither the tutorial's
    // board nor a turn of the game under it.
    for (Key wrong : {Key::Left, Key::Right, Key::Up}) {
        _game.PressKey(wrong);
        _game.StepSeconds(0.3f);
        EXPECT_EQ(_board->GetBoardTiers(), start) << static_cast<int>(wrong);
    }
    EXPECT_TRUE(Data()._prevData._prevRideIndexList.empty());

    Swipe(Direction::Lower);
    EXPECT_EQ(_tutorial->GetInputPhase(), 1);
    _game.StepSeconds(0.2f);
    // Lower packs each row towards [i][0]; the script's ride appears at (0, 2).
    EXPECT_EQ(_board->GetBoardTiers(), Tiers({{2, 0, 1}, {0, 0, 1}, {0, 2, 1}}));
    // The tutorial's moves take no snapshot: the history holds no tutorial board.
    EXPECT_TRUE(Data()._prevData._prevRideIndexList.empty());
    EXPECT_EQ(_board->GetCurrentScore(), 0);
}

// The undo lesson lays out its board; the end clears the tutorial, switches to the game music
// and the game goes on from the tutorial's board, with no merge points of the tutorial left.
TEST_F(TutorialUITest, TheUndoLessonEndsTheTutorialAndTheGameGoesOnFromItsBoard) {
    FirstPlay({Tiers({{1, 1, 5}}), Tiers({{1, 1, 5}, {2, 2, 1}})});
    SwipeThroughTheScript();
    EXPECT_FALSE(Record()._isTutorialClear);
    ASSERT_TRUE(_game.Click("TutorialCanvas/TutorialUI/TutorialUndoButton"));
    const std::vector<int32_t> lesson = Tiers({{0, 2, 1}, {2, 0, 3}, {3, 0, 2}});
    _game.StepSeconds(0.6f);
    EXPECT_EQ(_board->GetBoardTiers(), lesson);
    EXPECT_EQ(_tutorial->GetInputPhase(), 7);
    _game.StepSeconds(2.1f);
    EXPECT_TRUE(Record()._isTutorialClear);
    EXPECT_TRUE(_tutorial->GetIsActive());
    _game.StepSeconds(2);
    EXPECT_FALSE(_tutorial->GetIsActive());
    EXPECT_TRUE(IsBgmPlaying(BgmType::GameBgm));
    EXPECT_FALSE(IsBgmPlaying(BgmType::TutorialBgm));
    EXPECT_EQ(_board->GetBoardTiers(), lesson);
    EXPECT_EQ(_board->GetMatchingScore(), 0);
    ASSERT_EQ(Data()._prevData._prevRideIndexList.size(), 1u)
        << "the tutorial's board is the first snapshot of the game, and nothing from before";
    EXPECT_EQ(Data()._prevData._prevRideIndexList.back(), lesson);

    // The first real turn: Lower packs row 0's ride to [0][0]; nothing merges, so no points.
    Swipe(Direction::Lower);
    _game.StepSeconds(0.5f);
    const std::vector<int32_t> after = _board->GetBoardTiers();
    EXPECT_EQ(after[0], 1);
    EXPECT_EQ(after[8], 3);
    EXPECT_EQ(after[12], 2);
    EXPECT_EQ(_board->GetCurrentScore(), 0);
    EXPECT_EQ(Data()._prevData._prevRideIndexList.size(), 2u);
}

// A replay from the help pages (which emptied the board and saved) ends on the game that was
// in progress: its board, population and gauge.
TEST_F(TutorialUITest, AReplayReturnsToTheGameInProgress) {
    Data().LoadData();
    Record()._isTutorialClear = true;
    Record()._skillPoint = 40000;
    const std::vector<int32_t> game = Tiers({{0, 0, 4}, {1, 1, 2}, {3, 3, 1}});
    Data()._prevData._prevRideIndexList = {game};
    Data()._prevData._prevScoreList = {120};
    StartScene();
    _game.StepSeconds(0.6f);
    ASSERT_FALSE(_tutorial->GetIsActive());
    ASSERT_EQ(_board->GetBoardTiers(), game);

    _board->ClearAllRide();
    _game.StepSeconds(0.6f);
    _tutorial->SetOnUI(false);
    _game.StepSeconds(0.1f);
    SwipeThroughTheScript();
    ASSERT_TRUE(_game.Click("TutorialCanvas/TutorialUI/TutorialUndoButton"));
    _game.StepSeconds(4.5f);
    EXPECT_FALSE(_tutorial->GetIsActive());
    EXPECT_EQ(_board->GetBoardTiers(), game);
    EXPECT_EQ(_board->GetCurrentScore(), 120);
    EXPECT_FLOAT_EQ(Record()._skillPoint, 40000);
    EXPECT_EQ(Data()._prevData._prevRideIndexList.size(), 1u);
}

}  // namespace
