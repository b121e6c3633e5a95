#include "board/SkillPointGauge.h"

#include <algorithm>

#include "data/PlayerStatistics.h"

float SkillPointGauge::Add(float skillPoint, float amount) { return std::min(skillPoint + amount, kMaxSkillPoint); }

float SkillPointGauge::AddToRecord(PlayerStatistics& record, float amount) {
    record._skillPoint = Add(record._skillPoint, amount);
    return record._skillPoint;
}

bool SkillPointGauge::IsRechargeOn(float skillPoint, int pendingCellCount) {
    return skillPoint + static_cast<float>(pendingCellCount) * kCellValue < kMaxSkillPoint;
}

bool SkillPointGauge::CanPay(float skillPoint, ItemType itemType) {
    return skillPoint >= static_cast<float>(GetPrice(itemType));
}

bool SkillPointGauge::Pay(PlayerStatistics& record, ItemType itemType) {
    if (!CanPay(record._skillPoint, itemType)) return false;
    AddToRecord(record, -static_cast<float>(GetPrice(itemType)));
    return true;
}
