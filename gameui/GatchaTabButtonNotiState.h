#pragma once
// The badge on the lottery tab button: none, a free draw waiting, or draws the coins can pay.
#include <cstdint>

enum class GatchaTabButtonNotiState : int32_t { None = 0, FreeGatcha = 1, Gatcha = 2 };
