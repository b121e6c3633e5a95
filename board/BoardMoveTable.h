#pragma once
// The line move of a 4-cell line as two lookup tables, built at compile time. A line is read from
// the cell the rides move towards (position 0) back to the far end (position 3); each cell holds a
// tier from 0 (empty) to 15 in 4 bits, so a whole line is one 16-bit index.
//
// The rule is the board's: every ride slides as far as it can towards position 0, and a ride that
// meets one of the same tier absorbs it (the result takes the next tier) unless either came from a
// merge in this move. Every tile slid onto and every merge counts one step; a merge into tier t
// earns 5 x (t - 1) points. The tables know no top tier: callers use them only for lines whose
// tiers all lie below it, and a merge of two 15s (whose result has no 4-bit code) is flagged.
#include <array>
#include <cstdint>

class BoardMoveTable {
public:
    static constexpr int kLineLength = 4;
    static constexpr int kMaxTier = 15;  // highest tier a cell code holds
    static constexpr uint32_t kLineMask = 0xFFFF;
    // Hot entry: bits 0-15 the new line; bits 16-20 the steps; bits 21-31 the points, where a
    // line whose move would need a tier above kMaxTier carries kOverflowPoints instead.
    static constexpr int kStepsShift = 16;
    static constexpr uint32_t kStepsMask = 0x1F;
    static constexpr int kPointsShift = 21;
    static constexpr uint32_t kOverflowPoints = 1024;  // above any 4 lines' real points (4 x 140)
    // View entry: bits 2p, 2p+1 the position the ride at p ends on (p itself when it stays or the
    // cell is empty); bit 8 + p set when the ride from p absorbed another; bits 12-15 the highest
    // tier a merge of the line made (0 without a merge; a merge past kMaxTier is flagged above).
    static constexpr int kMergedShift = 8;
    static constexpr int kMergedTierShift = 12;

    // Hot entry of a line: new line, steps, points.
    static uint32_t GetLineResult(uint32_t line) { return _tables._result[line & kLineMask]; }
    // Where each ride of a line goes and which of them absorb another.
    static uint16_t GetLineMoves(uint32_t line) { return _tables._moves[line & kLineMask]; }

    static int GetTarget(uint16_t moves, int position) { return (moves >> (2 * position)) & 3; }
    static bool IsMerged(uint16_t moves, int position) { return (moves >> (kMergedShift + position)) & 1; }
    static constexpr int GetMergedTier(uint16_t moves) { return moves >> kMergedTierShift; }

    struct Tables {
        std::array<uint32_t, 1 << 16> _result;
        std::array<uint16_t, 1 << 16> _moves;
    };

private:
    static const Tables _tables;  // 384 KiB of constant data
};
