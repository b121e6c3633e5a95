#pragma once
// The settlement of a turn as functions of the board model and the player record, with the
// random generator passed in, drawing in the game's order: after a move that changed the board
// the absorbed pieces return to the pool; every ride, last lent first, yields its selected skin's
// energy at the player's level of it (doubled in fever, none once the gauge is full) and draws
// once for its fee (one coin, two in fever); a new ride of the respawn tier takes a random free
// cell; the merge points join the population and the best population.
#include <cstdint>
#include <vector>

#include "board/BoardModel.h"

class GameDataManager;
class RandomSource;
class RideManager;

class TurnSettlement {
public:
    static constexpr int kTierTwoChancePercent = 10;  // a new ride is tier 2 one time in ten

    // What the screens show of a settlement; the vectors are reused (reserve them once).
    struct Result {
        std::vector<int16_t> _releasedPieceList;  // absorbed pieces returned to the pool
        int _yieldCount = 0;                      // rides that yielded energy
        float _skillPointBefore = 0;              // the record's energy before the yields
        bool _isSkillPointCapped = false;         // a yield went past the cap and was cut
        std::vector<int16_t> _coinPieceList;      // rides that charged their fee
        int _newPiece = -1;                       // the new ride, -1 on a full board
        bool _isNewFoundTier = false;             // the new ride's tier was found by it
        bool _isNewBestScore = false;
        void Clear();
    };

    // The tier of the next ride: 1, or 2 one time in ten (one draw).
    static int DrawRespawnTier(RandomSource& random);
    // The whole settlement (above) with the ride of respawnTier.
    static void Settle(BoardModel& model, GameDataManager& data, const RideManager& catalogue, RandomSource& random,
                       int respawnTier, Result& result);
    // The yields alone: energy and fee of every lent ride, last lent first.
    static void PayYields(BoardModel& model, GameDataManager& data, const RideManager& catalogue, RandomSource& random,
                          Result& result);
    // A ride of tier on a random free cell (one draw); its piece, or -1 on a full board (no draw).
    // isNewFoundTier tells whether the tier was found by it.
    static int PlaceNewRide(BoardModel& model, GameDataManager& data, RandomSource& random, int tier,
                            bool& isNewFoundTier);
    // A tier on the board for the first time: the record's _foundTier, the tier's first skin
    // granted one copy and marked new. False when it was found before.
    static bool RecordFoundTier(GameDataManager& data, int tier);
    // After the model's last move: the tier its merges made recorded as found when it is new. A merge makes at
    // most one above the record's found tier, so the highest merged tier is the only one that can
    // be new. False when nothing new was made.
    static bool RecordMergedTier(GameDataManager& data, const BoardModel& model);
};
