// The payment of a draw without a scene: the free draw, the price with enough and too few
// coins, and the counters at their bounds.
#include <gtest/gtest.h>

#include <climits>

#include "collection/GatchaPayment.h"
#include "data/PlayerStatistics.h"

namespace {
using Offer = GatchaPayment::Offer;

TEST(GatchaPaymentTest, ADrawIsPaidFreeOrWithThePriceOrNotAtAll) {
    const DateTime now = DateTime::FromParts(2026, 5, 1, 12);
    const DateTime lastGrant = DateTime::FromParts(2026, 4, 30, 9);
    struct Case {
        const char* name;
        int32_t coin;
        bool isFree;
        Offer offer;
        bool isPaid;
        int32_t coinAfter;
    } cases[] = {
        {"the free draw with no coins", 0, true, Offer::Free, true, 0},
        {"the free draw before the coins", 5000, true, Offer::Free, true, 5000},
        {"exactly the price", 1000, false, Offer::Paid, true, 0},
        {"more than the price", 2500, false, Offer::Paid, true, 1500},
        {"one coin short", 999, false, Offer::NotEnoughCoins, false, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStatistics record;
        record._coin = c.coin;
        record._isFreeGatcha = c.isFree;
        record._dailyFreeGatchaTime = lastGrant;
        record._gatchaCount = 4;
        EXPECT_EQ(GatchaPayment::GetOffer(record), c.offer);
        EXPECT_EQ(GatchaPayment::GetCost(record), c.isFree ? 0 : 1000);
        EXPECT_EQ(GatchaPayment::Pay(record, now), c.isPaid);
        EXPECT_EQ(record._coin, c.coinAfter);
        EXPECT_FALSE(record._isFreeGatcha && c.isPaid) << "the free draw is used up";
        EXPECT_EQ(record._dailyFreeGatchaTime, c.isFree ? now.AddHours(24) : lastGrant);
        EXPECT_EQ(record._gatchaCount, c.isPaid ? 5 : 4);
        EXPECT_EQ(record._isGatchTutorial, c.isPaid);
    }
}

TEST(GatchaPaymentTest, TheButtonAfterADrawAsksForThePrice) {
    EXPECT_EQ(GatchaPayment::GetOfferAfterDraw(999), Offer::NotEnoughCoins);
    EXPECT_EQ(GatchaPayment::GetOfferAfterDraw(1000), Offer::Paid);
}

TEST(GatchaPaymentTest, TheDrawCounterStaysAtItsBound) {
    PlayerStatistics record;
    record._coin = INT32_MAX;
    record._gatchaCount = INT32_MAX;
    ASSERT_TRUE(GatchaPayment::Pay(record, DateTime::Now()));
    EXPECT_EQ(record._gatchaCount, INT32_MAX);
    EXPECT_EQ(record._coin, INT32_MAX - 1000);
}
}  // namespace
