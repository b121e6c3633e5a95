#pragma once
// Kind of park visitor: two ordinary figures and the two special ones with a reward balloon.
#include <cstdint>

enum class PeopleType : int32_t { Normal_Male = 0, Normal_Female = 1, Special_Coin = 2, Special_Skill = 3 };
