#pragma once
// Rarity of a ride skin; also the index of RideManager's rarity colours.
#include <cstdint>

enum class RarityType : int32_t { FUN = 0, EXITING = 1, AMAZING = 2 };

constexpr int kRarityTypeCount = 3;
