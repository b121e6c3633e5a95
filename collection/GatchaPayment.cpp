#include "collection/GatchaPayment.h"

#include "data/PlayerStatistics.h"
#include "data/RecordCounter.h"

bool GatchaPayment::IsFree(const PlayerStatistics& record) { return record._isFreeGatcha; }

int32_t GatchaPayment::GetCost(const PlayerStatistics& record) { return IsFree(record) ? 0 : GatchaRule::kPrice; }

bool GatchaPayment::CanPay(const PlayerStatistics& record) {
    return IsFree(record) || GatchaRule::CanPay(record._coin);
}

GatchaPayment::Offer GatchaPayment::GetOffer(const PlayerStatistics& record) {
    if (IsFree(record)) return Offer::Free;
    return GatchaRule::CanPay(record._coin) ? Offer::Paid : Offer::NotEnoughCoins;
}

bool GatchaPayment::Pay(PlayerStatistics& record, const DateTime& now) {
    if (!CanPay(record)) return false;
    if (IsFree(record)) {
        record._isFreeGatcha = false;
        record._dailyFreeGatchaTime = now.AddHours(GatchaRule::kFreeGatchaHours);
    } else {
        record._coin = RecordCounter::Add(record._coin, -GatchaRule::kPrice);
    }
    record._gatchaCount = RecordCounter::Add(record._gatchaCount, 1);
    record._isGatchTutorial = true;
    return true;
}
