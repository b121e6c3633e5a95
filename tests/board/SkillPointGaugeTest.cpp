// The energy gauge's rules on a record: the cap, the recharge button, the prices and payment.
#include <gtest/gtest.h>

#include "board/SkillPointGauge.h"
#include "data/PlayerStatistics.h"

namespace {
constexpr float kMax = 200000;
constexpr float kCell = 20000;

TEST(SkillPointGaugeTest, AdditionsStopAtTheCapAndTheRechargeIsOnExactlyBelowIt) {
    struct Case {
        float gauge, amount, expected;
        bool isRechargeOn;
    };
    const Case cases[] = {
        {0, 1500, 1500, true},
        {kMax - 1, 1, kMax, false},       // reaching the cap turns the recharge off
        {kMax - 100, 1500, kMax, false},  // a yield past the cap is cut
        {kMax, 1500, kMax, false},
        {kMax, -20000, kMax - 20000, true},   // paying takes it below the cap again
        {kMax - 0.5f, 0, kMax - 0.5f, true},  // any amount below the cap keeps it on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gauge << " + " << c.amount);
        const float sum = SkillPointGauge::Add(c.gauge, c.amount);
        EXPECT_FLOAT_EQ(sum, c.expected);
        EXPECT_EQ(SkillPointGauge::IsRechargeOn(sum), c.isRechargeOn);
    }
}

TEST(SkillPointGaugeTest, RefillsOnTheirWayCountTowardsTheCap) {
    EXPECT_TRUE(SkillPointGauge::IsRechargeOn(kMax - 2 * kCell - 1, 1));
    EXPECT_FALSE(SkillPointGauge::IsRechargeOn(kMax - 2 * kCell, 2));
    EXPECT_FALSE(SkillPointGauge::IsRechargeOn(kMax - kCell, 1));
}

TEST(SkillPointGaugeTest, AnItemIsPaidOnlyWhenTheGaugeHoldsItsPrice) {
    struct Case {
        ItemType type;
        int32_t price;
    };
    const Case cases[] = {{ItemType::Undo, 20000},
                          {ItemType::Cleaner, 100000},
                          {ItemType::MagicStick, 200000},
                          {ItemType::Hammer, 60000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(SkillPointGauge::GetPrice(c.type), c.price);
        PlayerStatistics record;
        record._skillPoint = static_cast<float>(c.price) - 1;
        EXPECT_FALSE(SkillPointGauge::Pay(record, c.type));
        EXPECT_FLOAT_EQ(record._skillPoint, static_cast<float>(c.price) - 1);
        record._skillPoint = static_cast<float>(c.price) + 5;
        EXPECT_TRUE(SkillPointGauge::Pay(record, c.type));
        EXPECT_FLOAT_EQ(record._skillPoint, 5);
    }
}
}  // namespace
