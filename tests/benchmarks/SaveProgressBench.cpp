// Cost of keeping progress after a settled turn: the record and a full undo history (25
// snapshots) written together in one transaction, and reading them back at start-up.
#include <benchmark/benchmark.h>

#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "tests/support/HeadlessGame.h"

namespace {
void FillHistory(GameDataManager& data) {
    data._prevData = {};
    for (int turn = 0; turn < 25; ++turn) {
        data._prevData._prevRideIndexList.push_back(std::vector<int32_t>(16, 1 + turn % 10));
        data._prevData._prevScoreList.push_back(turn * 100);
    }
}

void BM_SaveProgress(benchmark::State& state) {
    HeadlessGame game;
    if (!RideManager::Init()) state.SkipWithError("no catalogue");
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.CreateFirstRunPlayerStatistics();
    FillHistory(data);
    for (auto _ : state) {
        ++data._playerStat._coin;
        data.SaveProgress();
    }
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

void BM_LoadRecordAndHistory(benchmark::State& state) {
    HeadlessGame game;
    if (!RideManager::Init()) state.SkipWithError("no catalogue");
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.CreateFirstRunPlayerStatistics();
    FillHistory(data);
    data.SaveProgress();
    for (auto _ : state) {
        data.LoadData();
        data.LoadPrevData();
    }
}
BENCHMARK(BM_LoadRecordAndHistory)->Unit(benchmark::kMicrosecond);
}  // namespace
