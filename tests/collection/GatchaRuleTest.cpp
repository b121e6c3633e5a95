// The lottery's draw rules without a scene: the first, third and guaranteed draws, the rarity
// shares of many draws, the widening that keeps every draw valid, and the max-level payout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "collection/GatchaRule.h"
#include "tests/collection/GatchaTestRandom.h"

using gatchatest::FixedSource;
using gatchatest::SeededSource;
using Skin = GatchaRule::SkinState;

namespace {
constexpr RarityType F = RarityType::FUN;
constexpr RarityType E = RarityType::EXITING;
constexpr RarityType A = RarityType::AMAZING;
const std::vector<RarityType> kAll = {F, E, A};

// Two FUN skins (the basic one owned), an EXITING and an AMAZING one, none else owned.
std::vector<Skin> FullTier() { return {{F, 1}, {F, 0}, {E, 0}, {A, 0}}; }

std::array<double, kRarityTypeCount> Shares(const std::vector<Skin>& tier, int draws, uint32_t seed) {
    SeededSource random(seed);
    std::array<int, kRarityTypeCount> counts{};
    for (int k = 0; k < draws; ++k) {
        const int skin = GatchaRule::GetSkinIndexFromLottery(tier, false, kAll, random);
        ++counts[static_cast<size_t>(tier[static_cast<size_t>(skin)]._rarity)];
    }
    std::array<double, kRarityTypeCount> shares{};
    for (size_t r = 0; r < shares.size(); ++r) shares[r] = static_cast<double>(counts[r]) / draws;
    return shares;
}
}  // namespace

TEST(GatchaRuleTest, FirstThirdAndGuaranteedDrawsAskForTheirRarities) {
    struct Case {
        const char* what;
        int32_t gatchaCount, cumulativeCount;
        std::vector<RarityType> rarities;
        bool isIgnoreOwned, isCumulative;
        int maxTier;
    };
    const Case cases[] = {
        {"first draw", 1, 0, {E, A}, true, false, 3},
        {"second draw", 2, 1, kAll, false, false, 6},
        {"third draw", 3, 2, {A}, false, false, 6},
        {"fourth draw", 4, 3, kAll, false, false, 6},
        {"counter full", 12, 10, {A}, false, true, 6},
        {"counter full on a third draw", 3, 10, {A}, false, true, 6},
        {"counter past full", 40, 11, {A}, false, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<int, 7> tierSeen{};
        SeededSource random(7);
        for (int k = 0; k < 2000; ++k) {
            const GatchaRule::DrawPlan plan = GatchaRule::PlanDraw(6, c.gatchaCount, c.cumulativeCount, random);
            ASSERT_GE(plan._tier, 1);
            ASSERT_LE(plan._tier, c.maxTier);
            ++tierSeen[static_cast<size_t>(plan._tier)];
            EXPECT_EQ(plan._rarityList, c.rarities);
            EXPECT_EQ(plan._isIgnoreOwned, c.isIgnoreOwned);
            EXPECT_EQ(plan._isCumulativeGatcha, c.isCumulative);
        }
        for (int tier = 1; tier <= c.maxTier; ++tier)
            EXPECT_GT(tierSeen[static_cast<size_t>(tier)], 0) << "tier " << tier;
    }
    // A found tier of 0 (a damaged record) still draws tier 1.
    FixedSource fixed(0);
    EXPECT_EQ(GatchaRule::PlanDraw(0, 5, 0, fixed)._tier, 1);
}

TEST(GatchaRuleTest, TheFirstDrawOfAPlayerAtTierSixGivesAnUnownedExitingOrAmazingSkinOfTiersOneToThree) {
    SeededSource random(11);
    std::array<int, kRarityTypeCount> rarities{};
    for (int k = 0; k < 5000; ++k) {
        const GatchaRule::DrawPlan plan = GatchaRule::PlanDraw(6, 1, 0, random);
        ASSERT_LE(plan._tier, 3);
        // Tier 2's EXITING skin is owned already: there only its AMAZING skin qualifies.
        std::vector<Skin> tier = FullTier();
        if (plan._tier == 2) tier[2]._level = 3;
        const int skin = GatchaRule::GetSkinIndexFromLottery(tier, plan._isIgnoreOwned, plan._rarityList, random);
        const Skin& drawn = tier[static_cast<size_t>(skin)];
        ASSERT_EQ(drawn._level, 0) << "tier " << plan._tier << " skin " << skin;
        ASSERT_NE(drawn._rarity, F);
        if (plan._tier == 2) ASSERT_EQ(drawn._rarity, A);
        else ++rarities[static_cast<size_t>(drawn._rarity)];
    }
    // Where both can be drawn EXITING outweighs AMAZING 60 to 5.
    EXPECT_GT(rarities[1], 8 * rarities[2]);
    EXPECT_GT(rarities[2], 0);
}

TEST(GatchaRuleTest, ThirdAndGuaranteedDrawsAreAmazingWithOwnedSkinsIncluded) {
    std::vector<Skin> tier = FullTier();
    tier[3]._level = 5;  // the AMAZING skin is owned, at its top level
    SeededSource random(3);
    for (int k = 0; k < 200; ++k) EXPECT_EQ(GatchaRule::GetSkinIndexFromLottery(tier, false, {A}, random), 3);
}

TEST(GatchaRuleTest, HundredThousandDrawsShareTheRaritiesByTheirWeights) {
    constexpr int kDraws = 100000;
    // Sampling error of a share p over n draws is sqrt(p (1 - p) / n); 5 of them is a fault.
    auto expectShare = [](double share, double p, const char* what) {
        const double sigma = std::sqrt(p * (1 - p) / kDraws);
        EXPECT_NEAR(share, p, 5 * sigma) << what;
    };
    const auto full = Shares(FullTier(), kDraws, 20270102);
    expectShare(full[0], 0.35, "FUN");
    expectShare(full[1], 0.60, "EXITING");
    expectShare(full[2], 0.05, "AMAZING");

    // A tier without AMAZING skins: FUN 35/95, EXITING 60/95.
    const auto noAmazing = Shares({{F, 1}, {F, 0}, {E, 0}, {E, 2}}, kDraws, 99);
    expectShare(noAmazing[0], 35.0 / 95, "FUN without AMAZING");
    expectShare(noAmazing[1], 60.0 / 95, "EXITING without AMAZING");
    EXPECT_EQ(noAmazing[2], 0.0);
}

TEST(GatchaRuleTest, ADrawThatFindsNothingToDrawWidensAndNeverFails) {
    struct Case {
        const char* what;
        std::vector<Skin> tier;
        bool isIgnoreOwned;
        std::vector<RarityType> rarities;
        std::vector<int> allowed;  // skin indexes the draw may give
    };
    const Case cases[] = {
        {"AMAZING asked of a tier without one", {{F, 1}, {F, 0}, {E, 0}}, false, {A}, {0, 1, 2}},
        {"first draw, EXITING and AMAZING owned", {{F, 1}, {F, 0}, {E, 2}, {A, 1}}, true, {E, A}, {1}},
        {"first draw, a tier of FUN skins only", {{F, 1}, {F, 0}}, true, {E, A}, {1}},
        {"first draw, every skin owned", {{F, 1}, {F, 2}, {E, 2}, {A, 1}}, true, {E, A}, {2, 3}},
        {"first draw, every skin owned, no EXITING or AMAZING", {{F, 1}, {F, 4}}, true, {E, A}, {0, 1}},
        {"no rarity asked", {{F, 1}, {E, 0}}, false, {}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeededSource random(5);
        std::vector<int> seen(c.tier.size(), 0);
        for (int k = 0; k < 500; ++k) {
            const int skin = GatchaRule::GetSkinIndexFromLottery(c.tier, c.isIgnoreOwned, c.rarities, random);
            ASSERT_TRUE(std::find(c.allowed.begin(), c.allowed.end(), skin) != c.allowed.end()) << "skin " << skin;
            ++seen[static_cast<size_t>(skin)];
        }
        for (int skin : c.allowed) EXPECT_GT(seen[static_cast<size_t>(skin)], 0) << "skin " << skin << " never drawn";
    }
    FixedSource fixed(0);
    EXPECT_EQ(GatchaRule::GetSkinIndexFromLottery({}, false, kAll, fixed), -1);
}

TEST(GatchaRuleTest, PaysByRarityForAMaxLevelCopyAndNeedsTheFullPrice) {
    EXPECT_EQ(GatchaRule::GetMaxLevelReward(F), 100);
    EXPECT_EQ(GatchaRule::GetMaxLevelReward(E), 300);
    EXPECT_EQ(GatchaRule::GetMaxLevelReward(A), 500);
    EXPECT_FALSE(GatchaRule::CanPay(999));
    EXPECT_TRUE(GatchaRule::CanPay(1000));
    EXPECT_FALSE(GatchaRule::IsCumulativeGatcha(9));
    EXPECT_TRUE(GatchaRule::IsCumulativeGatcha(10));
}
