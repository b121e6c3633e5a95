#include "board/BoardMoveTable.h"

namespace {
constexpr int kMergePointsPerTier = 5;

struct LineEntry {
    uint32_t _result = 0;
    uint16_t _moves = 0;
};

// One line by the board's rule, position 0 first: each ride walks towards 0 over empty cells and
// absorbs an equal, unmerged ride it meets. Written with plain arrays and few operations, since
// the compiler evaluates it for all 65536 lines.
constexpr LineEntry MoveLine(uint32_t line) {
    int tiers[4] = {int(line & 0xF), int((line >> 4) & 0xF), int((line >> 8) & 0xF), int(line >> 12)};
    bool isMerged[4] = {false, false, false, false};
    uint32_t newLine = static_cast<uint32_t>(tiers[0]), moves = 0, steps = 0, points = 0, mergedTier = 0;
    int packed = tiers[0] != 0 ? 1 : 0;  // cells 0 .. packed - 1 hold the rides settled so far
    for (int p = 1; p < 4; ++p) {
        const int tier = tiers[p];
        if (tier == 0) {
            moves |= static_cast<uint32_t>(p) << (2 * p);
            continue;
        }
        int q = packed;
        if (q > 0 && tiers[q - 1] == tier && !isMerged[q - 1]) {
            --q;
            isMerged[q] = true;
            tiers[q] = tier + 1;
            points = tier + 1 > BoardMoveTable::kMaxTier ? BoardMoveTable::kOverflowPoints
                                                         : points + kMergePointsPerTier * static_cast<uint32_t>(tier);
            moves |= 1u << (BoardMoveTable::kMergedShift + p);
            if (tier + 1 <= BoardMoveTable::kMaxTier && static_cast<uint32_t>(tier + 1) > mergedTier)
                mergedTier = static_cast<uint32_t>(tier + 1);
        } else {
            tiers[q] = tier;
            ++packed;
        }
        steps += static_cast<uint32_t>(p - q);
        if (q != p) tiers[p] = 0;
        moves |= static_cast<uint32_t>(q) << (2 * p);
    }
    newLine = static_cast<uint32_t>((tiers[0] & 0xF) | ((tiers[1] & 0xF) << 4) | ((tiers[2] & 0xF) << 8) |
                                    ((tiers[3] & 0xF) << 12));
    if (points >= BoardMoveTable::kOverflowPoints) points = BoardMoveTable::kOverflowPoints;
    return {newLine | (steps << BoardMoveTable::kStepsShift) | (points << BoardMoveTable::kPointsShift),
            static_cast<uint16_t>(moves | (mergedTier << BoardMoveTable::kMergedTierShift))};
}

constexpr BoardMoveTable::Tables BuildTables() {
    BoardMoveTable::Tables tables{};
    for (uint32_t line = 0; line < tables._result.size(); ++line) {
        const LineEntry entry = MoveLine(line);
        tables._result[line] = entry._result;
        tables._moves[line] = entry._moves;
    }
    return tables;
}

// Spot checks of the rule, at compile time: 2 2 2 . -> 3 2 . . with 10 points in 2 steps.
static_assert((MoveLine(0x0222)._result & 0xFFFF) == 0x0023);
static_assert(((MoveLine(0x0222)._result >> BoardMoveTable::kStepsShift) & BoardMoveTable::kStepsMask) == 2);
static_assert((MoveLine(0x0222)._result >> BoardMoveTable::kPointsShift) == 10);
static_assert(BoardMoveTable::GetMergedTier(MoveLine(0x0222)._moves) == 3);
// 1 1 2 . -> 2 2 . .: the new 2 does not absorb the sliding 2.
static_assert((MoveLine(0x0211)._result & 0xFFFF) == 0x0022);
// 15 15: no 4-bit result.
static_assert((MoveLine(0x00FF)._result >> BoardMoveTable::kPointsShift) == BoardMoveTable::kOverflowPoints);
}  // namespace

// Built by the compiler: plain constant data in the binary, nothing to build when the game starts.
constinit const BoardMoveTable::Tables BoardMoveTable::_tables = BuildTables();
