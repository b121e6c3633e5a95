#pragma once
// The plain byte-per-cell boards of the benchmarks: the cells of each line of a 4 x 4 board for
// each direction (Upper, Left, Right, Lower), from the cell the rides move towards.
#include <array>
#include <cstdint>

namespace bytelines {
constexpr int kSize = 4;
using LineCells = std::array<std::array<std::array<uint8_t, kSize>, kSize>, 4>;
constexpr LineCells MakeLineCells() {
    LineCells cells{};
    for (int line = 0; line < kSize; ++line) {
        for (int p = 0; p < kSize; ++p) {
            cells[0][line][p] = static_cast<uint8_t>(line * kSize + kSize - 1 - p);    // Upper
            cells[1][line][p] = static_cast<uint8_t>(p * kSize + line);                // Left
            cells[2][line][p] = static_cast<uint8_t>((kSize - 1 - p) * kSize + line);  // Right
            cells[3][line][p] = static_cast<uint8_t>(line * kSize + p);                // Lower
        }
    }
    return cells;
}
constexpr LineCells kLineCells = MakeLineCells();
}  // namespace bytelines
