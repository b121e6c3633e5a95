#include "board/ItemAvailability.h"

#include <algorithm>

#include "board/SkillPointGauge.h"

bool ItemAvailability::CheckItemAvailable(ItemType itemType, const Board& board) {
    if (!SkillPointGauge::CanPay(board._skillPoint, itemType)) return false;
    switch (itemType) {
        case ItemType::Undo: return board._prevStateCount > 1;
        case ItemType::Cleaner: return CheckPossibleClearItem(board._standingTierList);
        case ItemType::MagicStick: return true;
        case ItemType::Hammer: return CheckPossibleHammerItem(board._standingTierList);
    }
    return false;
}

bool ItemAvailability::CheckPossibleClearItem(std::span<const int32_t> standingTierList) {
    bool hasLow = false, hasHigh = false;
    for (int32_t tier : standingTierList) {
        hasLow |= IsClearedTier(tier);
        hasHigh |= tier > 2;
    }
    return hasLow && hasHigh;
}

bool ItemAvailability::CheckPossibleHammerItem(std::span<const int32_t> standingTierList) {
    return standingTierList.size() >= 2;
}

void ItemAvailability::RemoveClearedTiers(std::vector<int32_t>& standingTierList) {
    std::erase_if(standingTierList, IsClearedTier);
}

void ItemAvailability::RemoveHammeredRide(std::vector<int32_t>& standingTierList, size_t index) {
    if (index < standingTierList.size())
        standingTierList.erase(standingTierList.begin() + static_cast<std::ptrdiff_t>(index));
}
