#pragma once
// The payment of a lottery draw, apart from any scene: the daily free draw when one is held,
// else the price in coins. Paying also counts the draw and marks the lottery tutorial seen, so
// that the record holds the whole payment before the draw is saved; a draw that cannot be paid
// leaves the record as it was. The counters saturate at their bounds.
#include <cstdint>

#include "collection/GatchaRule.h"
#include "engine/util/DateTime.h"

class PlayerStatistics;

class GatchaPayment {
public:
    // What the screen offers for the next draw.
    enum class Offer { Free, Paid, NotEnoughCoins };

    static bool IsFree(const PlayerStatistics& record);
    // The coins the next draw costs: 0 for the free draw, else the price.
    static int32_t GetCost(const PlayerStatistics& record);
    static bool CanPay(const PlayerStatistics& record);
    static Offer GetOffer(const PlayerStatistics& record);
    // The draw button after a draw, for the coins now held: another paid draw or not enough coins.
    static Offer GetOfferAfterDraw(int32_t coin) {
        return GatchaRule::CanPay(coin) ? Offer::Paid : Offer::NotEnoughCoins;
    }

    // Pays one draw at now: the free draw (the next grant 24 hours later) or the price. False,
    // with the record unchanged, when it cannot be paid.
    static bool Pay(PlayerStatistics& record, const DateTime& now);
};
