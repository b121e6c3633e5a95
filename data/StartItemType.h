#pragma once
// Start items; the value indexes PlayerStatistics::_startItemCount.
#include <cstdint>

enum class StartItemType : int32_t { NO_LEVEL_1 = 0, BUILD_TOP_LEVEL = 1, FEVER_SKILL_GAUGE = 2 };

constexpr int kStartItemTypeCount = 3;
