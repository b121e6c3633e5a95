#pragma once
// The energy gauge's rules on the player record: the cap, the recharge button's state, the item
// prices and their payment. The HUD draws what these say; the turn's yields obey the same cap
// (TurnSettlement).
#include <cstdint>

#include "board/Constants.h"
#include "board/ItemType.h"

class PlayerStatistics;

class SkillPointGauge {
public:
    static constexpr float kMaxSkillPoint = static_cast<float>(Constants::_maxSkillPointValue);
    static constexpr float kCellValue = static_cast<float>(Constants::_skillPointValue);

    // The sum, never above the cap (negative amounts pay).
    static float Add(float skillPoint, float amount);
    // Adds to the record's energy as Add does; returns the new energy.
    static float AddToRecord(PlayerStatistics& record, float amount);
    // The recharge button is on exactly while the gauge, with pendingCellCount refills still on
    // their way, stays below the cap.
    static bool IsRechargeOn(float skillPoint, int pendingCellCount = 0);
    static bool IsFull(float skillPoint) { return skillPoint >= kMaxSkillPoint; }

    static int32_t GetPrice(ItemType itemType) { return GetItemInfo(itemType)._skillPoint; }
    static bool CanPay(float skillPoint, ItemType itemType);
    // Takes the item's price from the record; false, and nothing taken, when it cannot pay.
    static bool Pay(PlayerStatistics& record, ItemType itemType);
};
