// When each item may be used, asked of the board as the items under way leave it.
#include <gtest/gtest.h>

#include <vector>

#include "board/ItemAvailability.h"

namespace {
constexpr float kFull = 200000;

bool IsAvailable(ItemType type, const std::vector<int32_t>& tiers, int prevStateCount = 2, float skillPoint = kFull) {
    return ItemAvailability::CheckItemAvailable(type, {tiers, prevStateCount, skillPoint});
}

TEST(ItemAvailabilityTest, EveryRuleOfEveryItem) {
    struct Case {
        const char* name;
        std::vector<int32_t> tiers;
        int prevStateCount;
        float skillPoint;
        bool undo, cleaner, magicStick, hammer;
    };
    const Case cases[] = {
        {"a new game", {1, 1}, 1, kFull, false, false, true, true},
        {"two snapshots", {1, 1}, 2, kFull, true, false, true, true},
        {"tiers 1 and 2 only", {1, 2}, 2, kFull, true, false, true, true},
        {"tiers 1, 2 and 3", {1, 2, 3}, 2, kFull, true, true, true, true},
        {"nothing below 3", {3, 4}, 2, kFull, true, false, true, true},
        {"tier 2 beside tier 7", {2, 7}, 2, kFull, true, true, true, true},
        {"one ride", {5}, 2, kFull, true, false, true, false},
        {"no ride", {}, 2, kFull, true, false, true, false},
        {"energy for Undo only", {1, 2, 7}, 2, 59999, true, false, false, false},
        {"energy for Undo and Hammer", {1, 2, 7}, 2, 60000, true, false, false, true},
        {"energy for all but MagicStick", {1, 2, 7}, 2, 199999, true, true, false, true},
        {"no energy", {1, 2, 7}, 5, 19999, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsAvailable(ItemType::Undo, c.tiers, c.prevStateCount, c.skillPoint), c.undo);
        EXPECT_EQ(IsAvailable(ItemType::Cleaner, c.tiers, c.prevStateCount, c.skillPoint), c.cleaner);
        EXPECT_EQ(IsAvailable(ItemType::MagicStick, c.tiers, c.prevStateCount, c.skillPoint), c.magicStick);
        EXPECT_EQ(IsAvailable(ItemType::Hammer, c.tiers, c.prevStateCount, c.skillPoint), c.hammer);
    }
}

TEST(ItemAvailabilityTest, OneItemsEffectDecidesWhatTheNextMayDoAndTheBoardIsNeverEmptied) {
    // A Cleaner that leaves one ride: no Hammer (nor another Cleaner) afterwards.
    std::vector<int32_t> board = {1, 2, 7};
    ASSERT_TRUE(IsAvailable(ItemType::Cleaner, board));
    ItemAvailability::RemoveClearedTiers(board);
    EXPECT_EQ(board, std::vector<int32_t>{7});
    EXPECT_FALSE(IsAvailable(ItemType::Hammer, board));
    EXPECT_FALSE(IsAvailable(ItemType::Cleaner, board));

    // A Hammer on the only ride above tier 2: no Cleaner afterwards, and one more Hammer leaves one.
    board = {1, 2, 7};
    ASSERT_TRUE(IsAvailable(ItemType::Hammer, board));
    ItemAvailability::RemoveHammeredRide(board, 2);
    EXPECT_EQ(board, (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(IsAvailable(ItemType::Cleaner, board));
    ASSERT_TRUE(IsAvailable(ItemType::Hammer, board));
    ItemAvailability::RemoveHammeredRide(board, 0);
    EXPECT_FALSE(IsAvailable(ItemType::Hammer, board));

    // Every order of Cleaners and Hammers on a few boards stops short of an empty board.
    for (const std::vector<int32_t>& start : {std::vector<int32_t>{1, 2, 7}, {1, 3}, {2, 2, 2, 9, 1}, {4, 4}}) {
        for (int order = 0; order < 16; ++order) {
            std::vector<int32_t> tiers = start;
            for (int step = 0; step < 4; ++step) {
                if ((order >> step) & 1) {
                    if (IsAvailable(ItemType::Cleaner, tiers)) ItemAvailability::RemoveClearedTiers(tiers);
                } else if (IsAvailable(ItemType::Hammer, tiers)) {
                    ItemAvailability::RemoveHammeredRide(tiers, tiers.size() - 1);
                }
                ASSERT_FALSE(tiers.empty()) << "order " << order << " step " << step;
            }
        }
    }
}
}  // namespace
