// The coins of a result without a scene: the reward of a game, its doubling by one video, the
// figure shown and the wallet, and the coins at the record's bound.
#include <gtest/gtest.h>

#include <climits>

#include "board/ResultReward.h"
#include "data/PlayerStatistics.h"

namespace {
TEST(ResultRewardTest, TheVideoDoublesTheShownRewardAndTheWalletOnce) {
    PlayerStatistics record;
    record._coin = 1000;
    ResultReward reward;
    reward.Open(1234, record._coin);
    record._coin += reward.GetCoin();  // paid as the result opens
    EXPECT_EQ(reward.GetCoin(), 74);
    EXPECT_EQ(reward.GetShownCoin(), 74);
    EXPECT_EQ(reward.GetWalletCoin(), 1074);

    EXPECT_TRUE(reward.PayDouble(record));
    EXPECT_FALSE(reward.PayDouble(record)) << "one video per result";
    EXPECT_TRUE(reward.IsDoubled());
    EXPECT_EQ(record._coin, 1148);
    EXPECT_EQ(reward.GetShownCoin(), 148);
    EXPECT_EQ(reward.GetWalletCoin(), record._coin);

    reward.Open(100, record._coin);
    EXPECT_FALSE(reward.IsDoubled()) << "the next result has its own video";
    EXPECT_EQ(reward.GetShownCoin(), 6);
    EXPECT_EQ(reward.GetPrevCoin(), 1148);
}

TEST(ResultRewardTest, AFullWalletStaysAtItsBound) {
    PlayerStatistics record;
    record._coin = INT32_MAX - 10;
    ResultReward reward;
    reward.Open(3000000, record._coin);
    ASSERT_EQ(reward.GetCoin(), 180000);
    EXPECT_EQ(reward.GetWalletCoin(), INT32_MAX);
    EXPECT_TRUE(reward.PayDouble(record));
    EXPECT_EQ(record._coin, INT32_MAX);
    EXPECT_EQ(reward.GetWalletCoin(), INT32_MAX);
    EXPECT_EQ(reward.GetShownCoin(), 360000);
}
}  // namespace
