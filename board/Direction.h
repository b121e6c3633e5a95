#pragma once
// A move direction on the board and a tile's neighbour slot. On screen Upper points up-left,
// Right up-right, Left down-left, Lower down-right. None moves nothing and names no neighbour.
#include <cstdint>

enum class Direction : int32_t { Upper = 0, Left = 1, Right = 2, Lower = 3, None = 4 };

// Upper <-> Lower, Left <-> Right; None stays None.
constexpr Direction GetOppositeDirection(Direction direction) {
    switch (direction) {
        case Direction::Upper: return Direction::Lower;
        case Direction::Lower: return Direction::Upper;
        case Direction::Left: return Direction::Right;
        case Direction::Right: return Direction::Left;
        default: return Direction::None;
    }
}
