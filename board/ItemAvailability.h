#pragma once
// When each board item may be used. Every condition is asked of the board as it will be once
// the items under way have done their work (the Cleaner's rides and the Hammer's ride count as
// gone), so that no sequence of items can empty the board.
#include <cstdint>
#include <span>
#include <vector>

#include "board/ItemType.h"

class ItemAvailability {
public:
    struct Board {
        std::span<const int32_t> _standingTierList;  // tiers of the rides that stay
        int _prevStateCount = 0;                     // undo snapshots kept
        float _skillPoint = 0;                       // the record's energy
    };

    // The energy pays for it and the board allows it: Undo with more than one snapshot, the
    // Cleaner and the Hammer as below, the MagicStick always.
    static bool CheckItemAvailable(ItemType itemType, const Board& board);
    // A ride of tier 1 or 2 and one above 2 stand: the Cleaner never empties the board.
    static bool CheckPossibleClearItem(std::span<const int32_t> standingTierList);
    // At least 2 rides stand: the Hammer never takes the last one.
    static bool CheckPossibleHammerItem(std::span<const int32_t> standingTierList);
    static bool IsClearedTier(int32_t tier) { return tier == 1 || tier == 2; }

    // The board as each effect leaves it (for asking what the next item may do).
    static void RemoveClearedTiers(std::vector<int32_t>& standingTierList);
    static void RemoveHammeredRide(std::vector<int32_t>& standingTierList, size_t index);
};
