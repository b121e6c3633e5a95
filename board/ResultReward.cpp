#include "board/ResultReward.h"

#include "data/PlayerStatistics.h"
#include "data/RecordCounter.h"

int32_t ResultReward::GetResultCoin(int32_t population) {
    return static_cast<int32_t>(static_cast<float>(population) * kRate);
}

void ResultReward::Open(int32_t population, int32_t wallet) {
    _population = population;
    _coin = GetResultCoin(population);
    _prevCoin = wallet;
    _isDoubled = false;
}

bool ResultReward::PayDouble(PlayerStatistics& record) {
    if (_isDoubled) return false;
    record._coin = RecordCounter::Add(record._coin, _coin);
    _isDoubled = true;
    return true;
}

int32_t ResultReward::GetShownCoin() const { return _isDoubled ? RecordCounter::Add(_coin, _coin) : _coin; }

int32_t ResultReward::GetWalletCoin() const {
    return RecordCounter::Add(_prevCoin, static_cast<int64_t>(GetShownCoin()));
}
