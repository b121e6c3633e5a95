#include <gtest/gtest.h>

#include "board/Constants.h"

namespace {

// Tiers up to 7 share band 0, each tier from 8 on opens the next band, and from 13 on it stays at
// 6.
TEST(ConstantsTest, VisitorBandsByHighestTier) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {7, 0}, {8, 1}, {10, 3}, {12, 5}, {13, 6}, {18, 6}};
    for (auto [tier, band] : cases) EXPECT_EQ(Constants::GetPeopleBandIndex(tier), band) << tier;
}

TEST(ConstantsTest, OrdinaryVisitorCapCountsThresholdsStrictlyBelow) {
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {100, 0},      {101, 1},     {500, 1},
                                                    {501, 2}, {1000000, 14}, {1000001, 15}};
    for (auto [population, cap] : cases) EXPECT_EQ(Constants::GetMaxPeopleCount(population), cap) << population;
}

TEST(ConstantsTest, ItemPricesByItemType) {
    EXPECT_EQ(Constants::GetItemSkillPoint(ItemType::Undo), 20000);
    EXPECT_EQ(Constants::GetItemSkillPoint(ItemType::Cleaner), 100000);
    EXPECT_EQ(Constants::GetItemSkillPoint(ItemType::MagicStick), Constants::_maxSkillPointValue);
    EXPECT_EQ(Constants::GetItemSkillPoint(ItemType::Hammer), 3 * Constants::_skillPointValue);
    // The item table is indexed by ItemType, and the prices are its prices.
    for (size_t k = 0; k < kItemInfoList.size(); ++k) {
        EXPECT_EQ(static_cast<size_t>(kItemInfoList[k]._type), k);
        // The prices exist in two tables, which have to be changed together.
        EXPECT_EQ(Constants::_itemSkillPoint[k], kItemInfoList[k]._skillPoint);
    }
}

}  // namespace
