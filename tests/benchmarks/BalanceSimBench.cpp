// Whole games per second: the balance simulator (board model, settlement with yields and fee
// draws, the game's catalogue) on one thread and as the tool runs it (on every core), beside a
// plain game loop written here, one byte per cell, of the bare slide, merge and spawn rule with
// the same move choices and the same generator.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>

#include "board/Direction.h"
#include "catalogue/RideManager.h"
#include "engine/io/Resources.h"
#include "tests/benchmarks/ByteLineCells.h"
#include "tests/support/TestAssets.h"
#include "tools/balance-sim/BalanceGame.h"
#include "tools/balance-sim/BalanceRun.h"
#include "tools/balance-sim/SeededRandom.h"

namespace {
constexpr int kSize = 4;
constexpr int kCells = kSize * kSize;

const RideManager& Catalogue() {
    static const RideManager& catalogue = [&]() -> const RideManager& {
        Resources::SetAssetsRoot(TestAssets::GetRoot());
        RideManager::GetSharedInstance().LoadFromResource(RideManager::kRideDataPath);
        return RideManager::GetSharedInstance();
    }();
    return catalogue;
}

using bytelines::kLineCells;

struct ByteGame {
    std::array<uint8_t, kCells> _tiers{};
    int _topTier = 0;

    // Packs each line towards its first cell; a pair of equal tiers below the top merges once.
    // Returns the merge points, -1 when nothing moved.
    int Move(int dir) {
        int points = 0;
        bool isMoved = false;
        for (const auto& cells : kLineCells[static_cast<size_t>(dir)]) {
            uint8_t out[kSize] = {};
            int count = 0;
            bool isLastMerged = false;
            for (uint8_t cell : cells) {
                const uint8_t tier = _tiers[cell];
                if (tier == 0) continue;
                if (count > 0 && !isLastMerged && out[count - 1] == tier && tier < _topTier) {
                    out[count - 1] = static_cast<uint8_t>(tier + 1);
                    points += 5 * tier;
                    isLastMerged = true;
                } else {
                    out[count++] = tier;
                    isLastMerged = false;
                }
            }
            for (int p = 0; p < kSize; ++p) {
                isMoved |= _tiers[cells[static_cast<size_t>(p)]] != out[p];
                _tiers[cells[static_cast<size_t>(p)]] = out[p];
            }
        }
        return isMoved ? points : -1;
    }
    void Spawn(SeededRandom& random, int tier) {
        int freeCount = 0;
        for (uint8_t t : _tiers) freeCount += t == 0;
        if (freeCount == 0) return;
        int index = random.Range(0, freeCount);
        for (uint8_t& t : _tiers)
            if (t == 0 && index-- == 0) {
                t = static_cast<uint8_t>(tier);
                return;
            }
    }
    // Random: the first of a shuffled order that moves; greedy: the most points, first in order.
    // The chosen move's board is kept, so each turn moves once for its choice and never again.
    bool ChooseAndMove(BalanceStrategy strategy, SeededRandom& strategyRandom) {
        std::array<int, 4> order = {0, 1, 2, 3};
        if (strategy == BalanceStrategy::Random)
            for (int k = 3; k > 0; --k)
                std::swap(order[static_cast<size_t>(k)], order[static_cast<size_t>(strategyRandom.Range(0, k + 1))]);
        std::array<uint8_t, kCells> best{};
        int bestPoints = -1;
        for (int dir : order) {
            ByteGame trial = *this;
            const int points = trial.Move(dir);
            if (points < 0) continue;
            if (strategy == BalanceStrategy::Random) {
                _tiers = trial._tiers;
                return true;
            }
            if (points > bestPoints) {
                bestPoints = points;
                best = trial._tiers;
            }
        }
        if (bestPoints < 0) return false;
        _tiers = best;
        return true;
    }
    int Play(uint64_t seed, BalanceStrategy strategy) {
        SeededRandom random(seed), strategyRandom(seed ^ 1);
        _tiers.fill(0);
        Spawn(random, 1);
        Spawn(random, 1);
        int turns = 0;
        while (ChooseAndMove(strategy, strategyRandom)) {
            Spawn(random, random.Range(0, 100) < 90 ? 1 : 2);
            ++turns;
        }
        return turns;
    }
};

void Report(benchmark::State& state, int64_t turns) {
    state.SetItemsProcessed(state.iterations());
    state.counters["turns/game"] =
        benchmark::Counter(static_cast<double>(turns) / static_cast<double>(state.iterations()));
}

void BM_SimulatorGame(benchmark::State& state, BalanceStrategy strategy) {
    BalanceGame game(Catalogue());
    uint64_t seed = 1;
    int64_t turns = 0;
    for (auto _ : state) {
        const BalanceGame::Outcome outcome = game.Play(seed++, strategy);
        turns += outcome._turnCount;
        benchmark::DoNotOptimize(outcome);
    }
    Report(state, turns);
}
BENCHMARK_CAPTURE(BM_SimulatorGame, random, BalanceStrategy::Random);
BENCHMARK_CAPTURE(BM_SimulatorGame, greedy, BalanceStrategy::Greedy);

// The tool's run: 1024 games a pass shared out over the machine's cores.
void BM_SimulatorRun(benchmark::State& state, BalanceStrategy strategy) {
    constexpr int kGames = 1024;
    BalanceRun run(Catalogue());
    BalanceRun::Options options{kGames, 1, strategy,
                                static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))};
    for (auto _ : state) {
        run.Play(options);
        ++options._seed;
    }
    state.SetItemsProcessed(state.iterations() * kGames);
    state.counters["threads"] = options._threadCount;
}
BENCHMARK_CAPTURE(BM_SimulatorRun, random, BalanceStrategy::Random)->UseRealTime();
BENCHMARK_CAPTURE(BM_SimulatorRun, greedy, BalanceStrategy::Greedy)->UseRealTime();

void BM_ByteLoopGame(benchmark::State& state, BalanceStrategy strategy) {
    ByteGame game;
    game._topTier = Catalogue().GetRideCount();
    uint64_t seed = 1;
    int64_t turns = 0;
    for (auto _ : state) {
        turns += game.Play(seed++, strategy);
        benchmark::DoNotOptimize(game._tiers);
    }
    Report(state, turns);
}
BENCHMARK_CAPTURE(BM_ByteLoopGame, random, BalanceStrategy::Random);
BENCHMARK_CAPTURE(BM_ByteLoopGame, greedy, BalanceStrategy::Greedy);

}  // namespace
