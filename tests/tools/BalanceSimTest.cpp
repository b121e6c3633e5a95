// The balance simulator: a seed fixes a whole run; its game loop keeps to the board model turn by
// turn (with merges recorded the way the scene records them); the same seeded game played through
// the frame-stepped scene by swipes ends every turn on the same board; the figures' percentiles
// and histograms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/PlaySceneManager.h"
#include "board/TurnSettlement.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "tests/board/BoardRulesFixture.h"
#include "tests/support/HeadlessGame.h"
#include "tools/balance-sim/BalanceGame.h"
#include "tools/balance-sim/BalanceRun.h"
#include "tools/balance-sim/FigureSummary.h"
#include "tools/balance-sim/HistogramSvg.h"

namespace {
constexpr BalanceStrategy kStrategies[] = {BalanceStrategy::Random, BalanceStrategy::Greedy};

class BalanceSimTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RideManager::Init()) << RideManager::GetSharedInstance().GetLoadError(); }
    const RideManager& Catalogue() const { return RideManager::GetSharedInstance(); }
    HeadlessGame _game;
};

TEST_F(BalanceSimTest, ASeedFixesTheWholeRunOnAnyNumberOfThreads) {
    for (BalanceStrategy strategy : kStrategies) {
        SCOPED_TRACE(static_cast<int>(strategy));
        BalanceRun first(Catalogue()), second(Catalogue()), other(Catalogue());
        first.Play({40, 7, strategy, 1});
        second.Play({40, 7, strategy, 4});  // games shared out over threads: the same figures
        other.Play({40, 8, strategy, 1});
        EXPECT_EQ(first.FormatFigures(), second.FormatFigures());
        EXPECT_NE(first.FormatFigures(), other.FormatFigures());
        // One game object replaying a seed after others ends on the same board.
        BalanceGame game(Catalogue());
        const BalanceGame::Outcome outcome = game.Play(99, strategy);
        std::vector<int32_t> board;
        game.GetModel().GetTiers(board);
        game.Play(5, strategy);
        const BalanceGame::Outcome again = game.Play(99, strategy);
        std::vector<int32_t> boardAgain;
        game.GetModel().GetTiers(boardAgain);
        EXPECT_EQ(board, boardAgain);
        EXPECT_EQ(outcome._population, again._population);
        EXPECT_EQ(outcome._turnCount, again._turnCount);
        EXPECT_EQ(outcome._coinsEarned, again._coinsEarned);
        EXPECT_FLOAT_EQ(outcome._energyEarned, again._energyEarned);
    }
}

// A second model driven by hand as the scene drives its own: each merge's new tier recorded as
// found, the respawn tier drawn, then the settlement, from a generator of the same seed.
TEST_F(BalanceSimTest, TheGameLoopKeepsToTheModelTurnByTurn) {
    for (BalanceStrategy strategy : kStrategies) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(strategy)) + " seed " + std::to_string(seed));
            BalanceGame sim(Catalogue());
            sim.Start(seed);

            BoardModel model;
            model.Init(4, Catalogue().GetRideCount());
            GameDataManager data;
            data.CreateFirstRunPlayerStatistics();
            SeededRandom random(seed);
            bool isNewFoundTier = false;
            TurnSettlement::PlaceNewRide(model, data, random, 1, isNewFoundTier);
            TurnSettlement::PlaceNewRide(model, data, random, 1, isNewFoundTier);
            BoardModel::MoveList moveList;
            moveList.Reserve(16);
            TurnSettlement::Result result;
            std::vector<int32_t> expected, actual;

            int turns = 0;
            for (Direction dir = sim.ChooseMove(strategy); dir != Direction::None; dir = sim.ChooseMove(strategy)) {
                ASSERT_TRUE(sim.PlayTurn(dir));
                ++turns;
                ASSERT_GT(model.Move(dir, &moveList)._steps, 0);
                for (const BoardModel::PieceMove& move : moveList)
                    if (move._isMerged) TurnSettlement::RecordFoundTier(data, move._newTier);
                TurnSettlement::Settle(model, data, Catalogue(), random, TurnSettlement::DrawRespawnTier(random),
                                       result);

                model.GetTiers(expected);
                sim.GetModel().GetTiers(actual);
                ASSERT_EQ(actual, expected) << "turn " << turns;
                ASSERT_EQ(sim.GetModel()._score, model._score) << "turn " << turns;
                ASSERT_EQ(sim.GetData()._playerStat._coin, data._playerStat._coin) << "turn " << turns;
                ASSERT_FLOAT_EQ(sim.GetData()._playerStat._skillPoint, data._playerStat._skillPoint)
                    << "turn " << turns;
                ASSERT_EQ(sim.GetData()._playerStat._foundTier, data._playerStat._foundTier) << "turn " << turns;
            }
            // Over means no direction moves anything.
            for (Direction dir : {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower})
                EXPECT_EQ(model.Move(dir)._steps, 0);
            const BalanceGame::Outcome outcome = sim.GetOutcome();
            EXPECT_EQ(outcome._turnCount, turns);
            // The whole game in one call plays the same turns.
            BalanceGame whole(Catalogue());
            const BalanceGame::Outcome wholeOutcome = whole.Play(seed, strategy);
            whole.GetModel().GetTiers(actual);
            EXPECT_EQ(actual, expected);
            EXPECT_EQ(wholeOutcome._turnCount, turns);
            EXPECT_EQ(wholeOutcome._coinsEarned, outcome._coinsEarned);
            EXPECT_FLOAT_EQ(wholeOutcome._energyEarned, outcome._energyEarned);
            EXPECT_EQ(outcome._coinsEarned, data._playerStat._coin - 1000);
            EXPECT_GE(outcome._highestTier, data._playerStat._foundTier);
        }
    }
}

// Every board of a few random games, packed or not: the preview of each move is what the move gives.
TEST_F(BalanceSimTest, APreviewIsWhatTheMoveGives) {
    BalanceGame game(Catalogue());
    BoardModel copy;
    int packedCount = 0;
    for (uint64_t seed : {4u, 5u, 6u}) {
        game.Start(seed);
        do {
            packedCount += game.GetModel().IsPacked();
            for (Direction dir : {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower}) {
                copy = game.GetModel();
                const BoardModel::MoveSummary expected = copy.Move(dir);
                const BoardModel::MoveSummary preview = game.PreviewMove(dir);
                ASSERT_EQ(preview._steps, expected._steps) << static_cast<int>(dir);
                ASSERT_EQ(preview._points, expected._points) << static_cast<int>(dir);
            }
        } while (game.PlayStrategyTurn(BalanceStrategy::Random));
    }
    EXPECT_GT(packedCount, 0);
    // Boards past the 4-bit codes, and a merge into the first tier past them.
    game.Start(1);
    for (const std::vector<int32_t>& tiers :
         {std::vector<int32_t>{15, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          std::vector<int32_t>{16, 16, 2, 2, 17, 0, 0, 0, 17, 0, 0, 0, 0, 0, 0, 1}}) {
        ASSERT_TRUE(game.GetModel().LayOut(tiers));
        for (Direction dir : {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower}) {
            copy = game.GetModel();
            const BoardModel::MoveSummary expected = copy.Move(dir);
            EXPECT_EQ(game.PreviewMove(dir)._points, expected._points) << static_cast<int>(dir);
            EXPECT_EQ(game.PreviewMove(dir)._steps, expected._steps) << static_cast<int>(dir);
        }
    }
}

TEST_F(BalanceSimTest, GreedyTakesTheMostMergePointsFirstInFixedOrder) {
    struct Case {
        const char* name;
        std::vector<int32_t> tiers;  // row-major, [i][j] at i x 4 + j
        Direction expected;
    };
    // Upper/Lower merge along a row ([i][j] with [i][j+1]); Left/Right along a column.
    const Case cases[] = {
        {"only a column pair of 3s: Left before Right",
         {3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         Direction::Left},
        {"a row pair of 1s against a column pair of 2s",
         {1, 1, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0},
         Direction::Left},
        {"no merge anywhere: the first move that changes the board",
         {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         Direction::Upper},
    };
    BalanceGame game(Catalogue());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Start(1);
        ASSERT_TRUE(game.GetModel().LayOut(c.tiers));
        EXPECT_EQ(game.ChooseMove(BalanceStrategy::Greedy), c.expected);
    }
}

TEST(FigureSummaryTest, PercentilesAndHistogram) {
    FigureSummary figure("turns", true);
    EXPECT_EQ(figure.GetStats()._max, 0);
    EXPECT_TRUE(figure.GetHistogram(20).empty());
    for (int v = 1; v <= 10; ++v) figure.Add(v);
    const FigureSummary::Stats s = figure.GetStats();
    EXPECT_DOUBLE_EQ(s._mean, 5.5);
    EXPECT_EQ(s._min, 1);
    EXPECT_EQ(s._p10, 1);
    EXPECT_EQ(s._p50, 5);
    EXPECT_EQ(s._p90, 9);
    EXPECT_EQ(s._max, 10);
    // Whole figures: whole bins, every value in one, the top value in the last.
    const std::vector<FigureSummary::Bin> bins = figure.GetHistogram(4);
    ASSERT_EQ(bins.size(), 4u);
    int total = 0;
    for (const FigureSummary::Bin& bin : bins) total += bin._count;
    EXPECT_EQ(total, 10);
    EXPECT_EQ(bins.front()._lo, 1);
    EXPECT_EQ(bins.front()._hi - bins.front()._lo, 3);
    EXPECT_EQ(bins.back()._count, 1);

    FigureSummary same("same", false);
    for (int k = 0; k < 5; ++k) same.Add(2.5);
    ASSERT_EQ(same.GetHistogram(20).size(), 1u);
    EXPECT_EQ(same.GetHistogram(20)[0]._count, 5);

    const std::string svg = HistogramSvg::Build({&figure, &same}, "a <run> & more");
    EXPECT_NE(svg.find("a &lt;run&gt; &amp; more"), std::string::npos);
    EXPECT_NE(svg.find(">turns</text>"), std::string::npos);
    EXPECT_NE(svg.find(">same</text>"), std::string::npos);
}

// The same seeded game through the frame-stepped scene, one swipe a turn, and through the
// simulator: both settle each turn with the one TurnSettlement::Settle, so the board, population,
// coins and energy agree after every turn, in fever (doubled yields and fees) as out of it.
class BalanceSimSceneTest : public boardrules::BoardRulesFixture, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Fever, BalanceSimSceneTest, testing::Bool());

TEST_P(BalanceSimSceneTest, TheSceneAndTheSimulatorPlayTheSameGame) {
    constexpr uint64_t kSeed = 11;
    constexpr int kTurnLimit = 60;  // enough turns for merges up several tiers, short enough for CI
    const bool isFever = GetParam();
    BalanceGame sim(RideManager::GetSharedInstance());
    sim.Start(kSeed);
    sim.GetData()._playerStat._isFeverMode = isFever;
    SeededRandom sceneRandom(kSeed);
    _board->SetRandomSource(&sceneRandom);
    NewGame();
    Record()._isFeverMode = isFever;
    const int32_t firstCoins = Record()._coin;
    ASSERT_EQ(firstCoins, sim.GetData()._playerStat._coin);
    ASSERT_EQ(_board->GetBoardTiers(), [&] {
        std::vector<int32_t> tiers;
        sim.GetModel().GetTiers(tiers);
        return tiers;
    }());
    PlaySceneManager* scene = PlaySceneManager::_sharedInstance;
    ASSERT_NE(scene, nullptr);
    std::vector<int32_t> simTiers;
    for (int turn = 1; turn <= kTurnLimit; ++turn) {
        const Direction dir = sim.ChooseMove(BalanceStrategy::Greedy);
        if (dir == Direction::None) break;
        ASSERT_TRUE(sim.PlayTurn(dir));
        scene->ProcessSwipe(dir);
        ASSERT_TRUE(_game.StepUntil([&] { return scene->GetIsInputEnable(); })) << "turn " << turn;
        sim.GetModel().GetTiers(simTiers);
        ASSERT_EQ(_board->GetBoardTiers(), simTiers) << "turn " << turn;
        ASSERT_EQ(_board->GetCurrentScore(), sim.GetModel()._score) << "turn " << turn;
        EXPECT_EQ(Record()._coin, sim.GetData()._playerStat._coin) << "turn " << turn;
        EXPECT_FLOAT_EQ(Record()._skillPoint, sim.GetData()._playerStat._skillPoint) << "turn " << turn;
    }
    EXPECT_GT(sim.GetModel()._score, 0);
    EXPECT_GT(Record()._coin, firstCoins);
    if (isFever) {
        EXPECT_EQ((Record()._coin - firstCoins) % 2, 0) << "every fee pays two coins in fever";
    }
    _board->SetRandomSource(nullptr);
}

}  // namespace

namespace {
// Every game's coins: its fees plus the result's 6 % of the population, and the draws they buy
// at 1000 coins; the summary reports both per game.
TEST_F(BalanceSimTest, CoinsPerGameCountTheFeesAndTheResultAndBuyDrawsAtTheLotteryPrice) {
    BalanceGame game(Catalogue());
    for (uint64_t seed : {3u, 17u, 123u}) {
        const BalanceGame::Outcome outcome = game.Play(seed, BalanceStrategy::Greedy);
        EXPECT_EQ(outcome._resultCoins, static_cast<int32_t>(static_cast<float>(outcome._population) * 0.06f));
        EXPECT_EQ(BalanceGame::GetTotalCoins(outcome), outcome._coinsEarned + outcome._resultCoins);
        EXPECT_DOUBLE_EQ(BalanceGame::GetDrawsAffordable(outcome), BalanceGame::GetTotalCoins(outcome) / 1000.0);
    }
    BalanceRun run(Catalogue());
    run.Play({20, 1, BalanceStrategy::Greedy, 1});
    const std::string figures = run.FormatFigures();
    for (const char* line : {"coins earned per game:", "draws affordable:", "games per paid draw:"})
        EXPECT_NE(figures.find(line), std::string::npos) << line << "\n" << figures;
}
}  // namespace
