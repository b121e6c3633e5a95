#pragma once
// Board items bought with energy; the value indexes Constants::_itemSkillPoint.
#include <cstdint>

enum class ItemType : int32_t { Undo = 0, Cleaner = 1, MagicStick = 2, Hammer = 3 };

constexpr int kItemTypeCount = 4;
