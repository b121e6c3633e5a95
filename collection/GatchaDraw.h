#pragma once
// One lottery draw kept in the player's record, apart from any scene: the tier and the skin drawn
// by GatchaRule, and the copy applied at once (the new flag, the copies and a level-up, the
// counter toward the guaranteed draw, the coins of a copy of a maximum-level skin), so that the
// save after the payment holds the whole draw: an app closed while the box waits never keeps the
// price and loses the skin. The show then only reveals what was drawn.
#include <cstdint>

class GameDataManager;
class RandomSource;
class RideManager;

struct GatchaDraw {
    int _tier = -1;
    int _skinIndex = -1;
    bool _isCumulativeGatcha = false;  // the guaranteed AMAZING draw
    int _levelBefore = 0;              // the skin's level before the copy (0: not owned)
    int _countBefore = 0;              // its copies toward the next level before the copy
    bool _isMaxLevelCopy = false;
    bool _isLevelUp = false;
    int32_t _maxLevelReward = 0;  // coins kept in the record, shown at the payout

    bool IsNewSkin() const { return _levelBefore == 0; }

    // Draws with random for the record of data (its draw counter already counts this draw) and
    // keeps the copy there.
    static GatchaDraw Keep(GameDataManager& data, const RideManager& rides, RandomSource& random);
};
