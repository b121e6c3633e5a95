// The board model's move on boards taken from random play with the game's catalogue, beside a
// plain byte-per-cell loop of the same rule written here for comparison, and MoveTileDirection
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
#include "tests/support/HeadlessGame.h"

namespace {
constexpr int kSize = 4;
constexpr int kCells = kSize * kSize;
constexpr int kPositionCount = 4096;
constexpr std::array<Direction, 4> kDirections = {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower};

// The plain loop: one byte per cell, every ride walked towards the edge cell by cell.
struct ByteBoard {
    std::array<uint8_t, kCells> _tiers{};
    std::array<uint8_t, kCells> _isMerged{};
};

int ByteCell(Direction dir, int line, int position) {
    switch (dir) {
        case Direction::Left: return position * kSize + line;
        case Direction::Right: return (kSize - 1 - position) * kSize + line;
        case Direction::Lower: return line * kSize + position;
        default: return line * kSize + kSize - 1 - position;
    }
}

BoardModel::MoveSummary ByteMove(ByteBoard& board, Direction dir, int topTier) {
    BoardModel::MoveSummary summary;
    for (int k = 0; k < kSize; ++k) {
        for (int m = 1; m < kSize; ++m) {
            const int cell = ByteCell(dir, k, m);
            int tier = board._tiers[static_cast<size_t>(cell)];
            if (tier == 0) continue;
            int q = m;
            bool isMerge = false;
            while (q > 0) {
                const int next = ByteCell(dir, k, q - 1);
                const int other = board._tiers[static_cast<size_t>(next)];
                if (other == 0) {
                    ++summary._steps;
                    --q;
                } else if (other == tier && tier < topTier && !board._isMerged[static_cast<size_t>(cell)] &&
                           !board._isMerged[static_cast<size_t>(next)]) {
                    ++summary._steps;
                    --q;
                    isMerge = true;
                    break;
                } else {
                    break;
                }
            }
            if (q == m) continue;
            const int target = ByteCell(dir, k, q);
            board._tiers[static_cast<size_t>(cell)] = 0;
            if (isMerge) {
                ++tier;
                board._isMerged[static_cast<size_t>(target)] = 1;
                summary._points += BoardModel::kMergePointsPerTier * (tier - 1);
            }
            board._tiers[static_cast<size_t>(target)] = static_cast<uint8_t>(tier);
        }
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
            if (free > 0) model.RentPiece(model.GetFreeCell(static_cast<int>(random() % static_cast<unsigned>(free))), tier);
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

void BM_ByteLoopMove(benchmark::State& state) {
    const std::vector<Position>& positions = RandomPositions();
    const int topTier = TopTier();
    std::vector<ByteBoard> start(positions.size()), boards;
    for (size_t k = 0; k < positions.size(); ++k)
        for (int c = 0; c < kCells; ++c) start[k]._tiers[static_cast<size_t>(c)] = static_cast<uint8_t>(positions[k]._tiers[static_cast<size_t>(c)]);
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
        if (next % 32 == 0) Engine::Get().Step(HeadlessGame::kFrameTime);
    }
}

void BM_MoveTileDirection(benchmark::State& state) { BoardLoop<BoardStep::MoveTileDirection>(state); }
void BM_BoardModelMoveAfterLayout(benchmark::State& state) { BoardLoop<BoardStep::ModelMove>(state); }
void BM_ClockOverhead(benchmark::State& state) { BoardLoop<BoardStep::Nothing>(state); }
BENCHMARK(BM_MoveTileDirection)->UseManualTime();
BENCHMARK(BM_BoardModelMoveAfterLayout)->UseManualTime();
BENCHMARK(BM_ClockOverhead)->UseManualTime();
}  // namespace
