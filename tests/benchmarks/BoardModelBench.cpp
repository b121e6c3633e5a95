// The board model's move on boards taken from random play with the game's catalogue, beside a
// plain byte-per-cell compaction loop of the same rule written here for comparison (checked to
// give the model's boards, steps and points), and MoveTileDirection
// with its view update. Every position is moved once per pass over all of them; the boards are
// put back between passes with the clock stopped.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "board/BoardModel.h"
#include "board/Direction.h"
#include "board/PlayBoardController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "tests/benchmarks/ByteLineCells.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr int kSize = 4;
constexpr int kCells = kSize * kSize;
constexpr int kPositionCount = 4096;
constexpr std::array<Direction, 4> kDirections = {Direction::Upper, Direction::Left, Direction::Right,
                                                  Direction::Lower};

// The plain loop a careful programmer writes: one byte per cell, each of the four lines read
// from the cell the rides move towards, packed, a pair of equal tiers below the top merged once,
// and written back. Steps count the cells each ride travels, as the model counts them.
struct ByteBoard {
    std::array<uint8_t, kCells> _tiers{};
};

using bytelines::kLineCells;

int DirectionIndex(Direction dir) {
    switch (dir) {
        case Direction::Upper: return 0;
        case Direction::Left: return 1;
        case Direction::Right: return 2;
        default: return 3;
    }
}

BoardModel::MoveSummary ByteMove(ByteBoard& board, Direction dir, int topTier) {
    BoardModel::MoveSummary summary;
    for (const auto& cells : kLineCells[static_cast<size_t>(DirectionIndex(dir))]) {
        uint8_t out[kSize] = {};
        int count = 0;
        bool isLastMerged = false;
        for (int p = 0; p < kSize; ++p) {
            const uint8_t tier = board._tiers[cells[static_cast<size_t>(p)]];
            if (tier == 0) continue;
            if (count > 0 && !isLastMerged && out[count - 1] == tier && tier < topTier) {
                out[count - 1] = static_cast<uint8_t>(tier + 1);
                summary._steps += p - (count - 1);
                summary._points += BoardModel::kMergePointsPerTier * tier;
                isLastMerged = true;
            } else {
                summary._steps += p - count;
                out[count++] = tier;
                isLastMerged = false;
            }
        }
        for (int p = 0; p < kSize; ++p) board._tiers[cells[static_cast<size_t>(p)]] = out[p];
    }
    return summary;
}

struct Position {
    std::vector<int32_t> _tiers;
    Direction _dir;
};

int TopTier() {
    static const int topTier = [] {
        RideManager::GetSharedInstance().LoadFromResource(RideManager::kRideDataPath);
        return RideManager::GetSharedInstance().GetRideCount();
    }();
    return topTier;
}

// Boards met in random games on the model: random directions, a tier-1 (90 %) or tier-2 ride on
// a free cell after each move that changed the board, a new game when no move is left.
const std::vector<Position>& RandomPositions() {
    static const std::vector<Position> positions = [] {
        std::vector<Position> list;
        std::mt19937 random(2024);
        BoardModel model;
        model.Init(kSize, TopTier());
        auto place = [&](int tier) {
            const int free = model.GetFreeCellCount();
            if (free > 0)
                model.RentPiece(model.GetFreeCell(static_cast<int>(random() % static_cast<unsigned>(free))), tier);
        };
        place(1);
        place(1);
        while (list.size() < static_cast<size_t>(kPositionCount)) {
            Position position{{}, kDirections[random() % 4]};
            model.GetTiers(position._tiers);
            const bool isMoved = model.Move(position._dir)._steps > 0;
            model.ReleaseMerged();
            list.push_back(std::move(position));
            if (isMoved) {
                place(random() % 100 < 90 ? 1 : 2);
            } else if (!model.CheckMovable(Direction::Upper) && !model.CheckMovable(Direction::Left)) {
                model.ClearAll();
                place(1);
                place(1);
            }
        }
        return list;
    }();
    return positions;
}

// The plain loop must play the model's rule: same boards, steps and points on every position.
bool ByteMoveMatchesTheModel(const std::vector<Position>& positions, const std::vector<ByteBoard>& start, int topTier) {
    BoardModel model;
    model.Init(kSize, topTier);
    std::vector<int32_t> tiers;
    for (size_t k = 0; k < positions.size(); ++k) {
        ByteBoard board = start[k];
        model.LayOut(positions[k]._tiers);
        const BoardModel::MoveSummary expected = model.Move(positions[k]._dir);
        model.ReleaseMerged();
        const BoardModel::MoveSummary got = ByteMove(board, positions[k]._dir, topTier);
        model.GetTiers(tiers);
        if (got._steps != expected._steps || got._points != expected._points) return false;
        for (int c = 0; c < kCells; ++c)
            if (board._tiers[static_cast<size_t>(c)] != tiers[static_cast<size_t>(c)]) return false;
    }
    return true;
}

void BM_ByteLoopMove(benchmark::State& state) {
    const std::vector<Position>& positions = RandomPositions();
    const int topTier = TopTier();
    std::vector<ByteBoard> start(positions.size()), boards;
    for (size_t k = 0; k < positions.size(); ++k)
        for (int c = 0; c < kCells; ++c)
            start[k]._tiers[static_cast<size_t>(c)] = static_cast<uint8_t>(positions[k]._tiers[static_cast<size_t>(c)]);
    if (!ByteMoveMatchesTheModel(positions, start, topTier)) {
        state.SkipWithError("the byte loop does not play the model's rule");
        return;
    }
    boards = start;
    size_t next = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        steps += ByteMove(boards[next], positions[next]._dir, topTier)._steps;
        benchmark::DoNotOptimize(boards[next]);
        if (++next == boards.size()) {
            state.PauseTiming();
            boards = start;
            next = 0;
            state.ResumeTiming();
        }
    }
    state.counters["stepsPerMove"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ByteLoopMove);

// The same move asked for its list of piece moves, as the view asks.
template <bool kIsListed>
void ModelMoves(benchmark::State& state) {
    const std::vector<Position>& positions = RandomPositions();
    std::vector<BoardModel> start(positions.size()), models;
    for (size_t k = 0; k < positions.size(); ++k) {
        start[k].Init(kSize, TopTier());
        start[k].LayOut(positions[k]._tiers);
    }
    models = start;
    BoardModel::MoveList moveList;
    size_t next = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        steps += models[next].Move(positions[next]._dir, kIsListed ? &moveList : nullptr)._steps;
        benchmark::DoNotOptimize(models[next]);
        if (++next == models.size()) {
            state.PauseTiming();
            models = start;
            next = 0;
            state.ResumeTiming();
        }
    }
    state.counters["stepsPerMove"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
void BM_BoardModelMove(benchmark::State& state) { ModelMoves<false>(state); }
void BM_BoardModelMoveListed(benchmark::State& state) { ModelMoves<true>(state); }
BENCHMARK(BM_BoardModelMove);
BENCHMARK(BM_BoardModelMoveListed);

PlayBoardController* SetUpBoard() {
    TopTier();
    GameDataManager::GetSharedInstance().CreateFirstRunPlayerStatistics();
    if (!SceneManager::LoadScene("GameScene")) return nullptr;
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (board) board->InitBoard(kSize);
    return board;
}

// MoveTileDirection with its view update: the pieces that move are told their tiles and start
// their slides. Each position is laid out first, outside the timed part; BM_ClockOverhead times
// an empty part of the same loop, the cost of reading the clock, to subtract. The layout leaves
// the caches and branch history as a frame's work does, so BM_BoardModelMoveAfterLayout times the
// model's listed move on a model laid out beside the board in the same loop: the move the view
// asks for, measured on the same footing.
enum class BoardStep { Nothing, MoveTileDirection, ModelMove };

template <BoardStep kStep>
void BoardLoop(benchmark::State& state) {
    HeadlessGame game;
    game.SetFirstPlayTutorial(false);  // the board alone, as a game past it plays
    PlayBoardController* board = SetUpBoard();
    if (!board || !board->IsBuilt()) {
        state.SkipWithError("no board");
        return;
    }
    const std::vector<Position>& positions = RandomPositions();
    BoardModel model;
    model.Init(kSize, TopTier());
    BoardModel::MoveList moveList;
    size_t next = 0;
    for (auto _ : state) {
        const Position& position = positions[next];
        next = (next + 1) % positions.size();
        board->LayOutRides(position._tiers);
        if (kStep == BoardStep::ModelMove) model.LayOut(position._tiers);
        const auto start = std::chrono::steady_clock::now();
        if (kStep == BoardStep::MoveTileDirection) board->MoveTileDirection(position._dir);
        if (kStep == BoardStep::ModelMove) model.Move(position._dir, &moveList);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(moveList);
        board->ReleaseMergedRides();
        board->SetMoveCount(0);
        // Let the engine drop what ended now and then, as frames do.
        if (next % 32 == 0) Engine::GetSharedInstance().Step(HeadlessGame::kFrameTime);
    }
}

void BM_MoveTileDirection(benchmark::State& state) { BoardLoop<BoardStep::MoveTileDirection>(state); }
void BM_BoardModelMoveAfterLayout(benchmark::State& state) { BoardLoop<BoardStep::ModelMove>(state); }
void BM_ClockOverhead(benchmark::State& state) { BoardLoop<BoardStep::Nothing>(state); }
BENCHMARK(BM_MoveTileDirection)->UseManualTime();
BENCHMARK(BM_BoardModelMoveAfterLayout)->UseManualTime();
BENCHMARK(BM_ClockOverhead)->UseManualTime();
}  // namespace
