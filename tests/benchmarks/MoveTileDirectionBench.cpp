// Cost of one MoveTileDirection (the rules, the slide sequences and tweens it starts) on boards
// taken from random play with the game's catalogue: moves in random directions, a tier-1 (90 %)
// or tier-2 ride placed on a free tile after each move that changed the board, a new game when
// no move is left.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <vector>

#include "board/Direction.h"
#include "board/PlayBoardController.h"
#include "catalogue/RideManager.h"
#include "board/TileController.h"
#include "data/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/util/Random.h"
#include "engine/core/SceneManager.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr int kSize = 4;
constexpr std::array<Direction, 4> kDirections = {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower};

struct Position {
    std::vector<int32_t> _tiers;
    Direction _dir;
};

PlayBoardController* SetUpBoard() {
    if (!RideManager::GetSharedInstance().LoadFromResource(RideManager::kRideDataPath)) return nullptr;
    GameDataManager::GetSharedInstance().CreateFirstRunPlayerStatistics();
    if (!SceneManager::LoadScene("GameScene")) return nullptr;
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (board) board->InitBoard(kSize);
    return board;
}

void PlaceRandomRide(PlayBoardController* board, int tier) {
    std::vector<TileController*> freeTiles;
    for (int i = 0; i < kSize; ++i)
        for (int j = 0; j < kSize; ++j)
            if (!board->GetTile(i, j)->GetRide()) freeTiles.push_back(board->GetTile(i, j));
    if (!freeTiles.empty()) board->FixedConstructRide(freeTiles[static_cast<size_t>(Random::Range(0, static_cast<int>(freeTiles.size())))], tier);
}

// Boards met during random play, each with the direction played on it.
std::vector<Position> PlayRandomGames(PlayBoardController* board, int count) {
    std::vector<Position> positions;
    Random::Seed(2024);
    board->LayOutRides(std::vector<int32_t>(kSize * kSize, 0));
    PlaceRandomRide(board, 1);
    PlaceRandomRide(board, 1);
    while (static_cast<int>(positions.size()) < count) {
        Position position{board->GetBoardTiers(), kDirections[static_cast<size_t>(Random::Range(0, 4))]};
        board->MoveTileDirection(position._dir);
        const bool isMoved = board->GetMoveCount() > 0;
        board->ReleaseMergedRides();
        board->SetMoveCount(0);
        positions.push_back(std::move(position));
        if (isMoved) {
            PlaceRandomRide(board, Random::Range(0, 100) < 90 ? 1 : 2);
        } else if (!board->CheckMovable(Direction::Upper) && !board->CheckMovable(Direction::Left)) {
            board->LayOutRides(std::vector<int32_t>(kSize * kSize, 0));
            PlaceRandomRide(board, 1);
            PlaceRandomRide(board, 1);
        }
        if (positions.size() % 64 == 0) Engine::Get().Step(HeadlessGame::kFrameTime);
    }
    return positions;
}

void BM_MoveTileDirection(benchmark::State& state) {
    HeadlessGame game;
    PlayBoardController* board = SetUpBoard();
    if (!board || !board->IsBuilt()) {
        state.SkipWithError("no board");
        return;
    }
    const std::vector<Position> positions = PlayRandomGames(board, 4096);
    size_t next = 0;
    int64_t steps = 0, rides = 0;
    for (auto _ : state) {
        const Position& position = positions[next];
        next = (next + 1) % positions.size();
        board->LayOutRides(position._tiers);
        rides += static_cast<int64_t>(board->GetLendRideList().size());

        const auto start = std::chrono::steady_clock::now();
        board->MoveTileDirection(position._dir);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());

        steps += board->GetMoveCount();
        board->ReleaseMergedRides();
        board->SetMoveCount(0);
        // Let the engine drop the ended sequences and tweens now and then, as frames do.
        if (next % 32 == 0) Engine::Get().Step(HeadlessGame::kFrameTime);
    }
    state.counters["ridesPerBoard"] = benchmark::Counter(static_cast<double>(rides), benchmark::Counter::kAvgIterations);
    state.counters["stepsPerMove"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveTileDirection)->UseManualTime()->Unit(benchmark::kNanosecond);
}  // namespace
