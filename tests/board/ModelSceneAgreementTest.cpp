// The same seeded game played through the frame-stepped scene (swipes, the turn sequence, the
// board's view) and through the board model with the settlement alone: the boards and the
// population agree after every turn. The board draws from a generator of its own here, so that
// visitors walking in the scene (which draw from the shared one) do not change the game.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/BoardModel.h"
#include "board/RandomSource.h"
#include "board/TurnSettlement.h"
#include "tests/board/BoardRulesFixture.h"

namespace {
using boardrules::BoardRulesFixture;

class SeededSource final : public RandomSource {
public:
    explicit SeededSource(uint32_t seed) : _engine(seed) {}
    int Range(int lo, int hi) override {
        if (hi <= lo) return lo;
        return lo + static_cast<int>((static_cast<uint64_t>(_engine()) * static_cast<uint64_t>(hi - lo)) >> 32);
    }
    float Value() override { return static_cast<float>(_engine() >> 8) * (1.0f / 16'777'216.0f); }

private:
    std::mt19937 _engine;
};

constexpr Direction kDirections[] = {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower};

class ModelSceneAgreementTest : public BoardRulesFixture {};

TEST_F(ModelSceneAgreementTest, TheSceneAndTheModelPlayTheSameGame) {
    constexpr uint32_t kSeed = 11;
    constexpr int kSwipes = 400;
    std::mt19937 directions(5);
    std::vector<Direction> swipeList;
    for (int k = 0; k < kSwipes; ++k) swipeList.push_back(kDirections[directions() % 4]);
    const PlayerStatistics firstRecord = Record();

    // The scene: swipes through the play scene's turn sequence, frame by frame.
    SeededSource sceneRandom(kSeed);
    _board->SetRandomSource(&sceneRandom);
    NewGame();
    PlaySceneManager* scene = PlaySceneManager::_sharedInstance;
    ASSERT_NE(scene, nullptr);
    std::vector<std::vector<int32_t>> sceneBoards{_board->GetBoardTiers()};
    std::vector<int32_t> scenePopulations{_board->GetCurrentScore()};
    for (Direction dir : swipeList) {
        if (!_board->CheckMovable(Direction::Upper) && !_board->CheckMovable(Direction::Left)) break;
        ASSERT_TRUE(_game.StepUntil([&] { return scene->GetIsInputEnable(); }));
        const std::vector<int32_t> before = _board->GetBoardTiers();
        scene->ProcessSwipe(dir);
        _game.Step(12);  // past the 0.15 s to the settlement
        ASSERT_TRUE(scene->GetIsInputEnable());
        if (_board->GetBoardTiers() == before) continue;
        sceneBoards.push_back(_board->GetBoardTiers());
        scenePopulations.push_back(_board->GetCurrentScore());
    }
    _board->SetRandomSource(nullptr);
    ASSERT_GT(sceneBoards.size(), 100u);

    // The model: the same swipes, the settlement with the same seed.
    Record() = firstRecord;
    GameDataManager& data = GameDataManager::GetSharedInstance();
    SeededSource modelRandom(kSeed);
    BoardModel model;
    model.Init(boardrules::kSize, boardrules::kTierCount);
    bool isFound = false;
    TurnSettlement::PlaceNewRide(model, data, modelRandom, 1, isFound);
    TurnSettlement::PlaceNewRide(model, data, modelRandom, 1, isFound);
    TurnSettlement::Result result;
    BoardModel::MoveList moveList;
    std::vector<int32_t> tiers;
    model.GetTiers(tiers);
    ASSERT_EQ(tiers, sceneBoards[0]);
    size_t turn = 1;
    for (Direction dir : swipeList) {
        if (turn == sceneBoards.size()) break;
        if (model.Move(dir, &moveList)._steps == 0) continue;
        for (const BoardModel::PieceMove& move : moveList)
            if (move._isMerged) TurnSettlement::RecordFoundTier(data, move._newTier);
        TurnSettlement::Settle(model, data, RideManager::GetSharedInstance(), modelRandom,
                               TurnSettlement::DrawRespawnTier(modelRandom), result);
        model.GetTiers(tiers);
        ASSERT_EQ(tiers, sceneBoards[turn]) << "turn " << turn;
        ASSERT_EQ(model._score, scenePopulations[turn]) << "turn " << turn;
        ++turn;
    }
    EXPECT_EQ(turn, sceneBoards.size());
}

}  // namespace
