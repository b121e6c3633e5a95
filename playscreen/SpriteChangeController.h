#pragma once
// The picture switcher belongs with the park's picture components in board/.
#include "board/SpriteChangeController.h"
