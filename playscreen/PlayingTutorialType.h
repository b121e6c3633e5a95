#pragma once
// The coached moments shown during play: the magic wand, the free lottery draw, the free boost.
#include <cstdint>

enum class PlayingTutorialType : int32_t { MagicWandTutorial = 0, FreeGatchaTutorial = 1, FreeBoostTutorial = 2 };
