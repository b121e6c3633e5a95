#pragma once
// The coins of a finished game, apart from any scene: the reward of a game (6 % of its
// population, rounded down), paid once when its result opens, and its doubling by a rewarded
// video, paid at most once per result. Until the next game starts the result shows the reward,
// doubled after a video; the wallet counts from what it held before the result to what it holds
// after. Coins saturate at the record's bound.
#include <cstdint>

class PlayerStatistics;

class ResultReward {
public:
    static constexpr float kRate = 0.06f;

    // A game's coins: the population times the rate in 32-bit floating point, truncated (equal to
    // population * 6 / 100 rounded down for every population up to 3,000,000).
    static int32_t GetResultCoin(int32_t population);

    // A result opened for a game of this population, with the wallet holding wallet before the
    // reward is paid into it.
    void Open(int32_t population, int32_t wallet);
    // The video's reward: the game's coins again into the record. False, paying nothing, when this
    // result's video already paid.
    bool PayDouble(PlayerStatistics& record);

    int32_t GetPopulation() const { return _population; }
    int32_t GetCoin() const { return _coin; }          // the game's reward
    int32_t GetPrevCoin() const { return _prevCoin; }  // the wallet before the result
    bool IsDoubled() const { return _isDoubled; }
    // The coins the result shows until the next game starts: doubled after the video.
    int32_t GetShownCoin() const;
    // The wallet after the result: before, plus the reward, plus the video's reward.
    int32_t GetWalletCoin() const;

private:
    int32_t _population = 0;
    int32_t _coin = 0;
    int32_t _prevCoin = 0;
    bool _isDoubled = false;
};
