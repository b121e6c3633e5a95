#pragma once
// The tab enum lives with the board, which slides the park when the tab changes.
#include "board/TabState.h"
