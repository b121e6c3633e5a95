#pragma once
// The play screen's tabs: the ride collection, the board (no panel of its own), the lottery and
// the settings.
#include <cstdint>

enum class TabState : int32_t { MyRide = 1, Play = 2, Gatcha = 3, Setting = 4 };
