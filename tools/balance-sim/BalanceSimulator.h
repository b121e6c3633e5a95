#pragma once
// Plays whole games on the board model (BoardModel, TurnSettlement: the game's own rules) with
// a seeded generator of its own, and gathers what a designer reads: population, highest tier,
// game length in turns, coins and energy earned. Visitors are not part of the model and are not
// simulated. Each game starts from the first-run player record.
#include <cstdint>
#include <vector>

#include "board/BoardModel.h"
#include "board/RandomSource.h"
#include "board/TurnSettlement.h"
#include "data/PlayerStatistics.h"

class GameDataManager;
class RideManager;

class BalanceSimulator {
public:
    enum class Strategy { Random, Corner };  // Corner: Lower, then Left, then Right, then Upper

    struct GameRecord {
        int32_t _population = 0;
        int _highestTier = 0;
        int _turnCount = 0;
        int _coins = 0;
        float _energy = 0;
    };

    BalanceSimulator(GameDataManager& data, const RideManager& catalogue, uint32_t seed, Strategy strategy);
    GameRecord PlayGame();

private:
public:
    // A small fast uniform generator of its own (xorshift64*, top 32 bits), ranges by multiply and
    // shift; the simulator draws once per ride per turn.
    class SeededRandom final : public RandomSource {
    public:
        explicit SeededRandom(uint32_t seed) : _state(0x9E3779B97F4A7C15ULL ^ seed) {}
        int Range(int lo, int hi) override;
        float Value() override;
        uint32_t Next() {
            _state ^= _state >> 12;
            _state ^= _state << 25;
            _state ^= _state >> 27;
            return static_cast<uint32_t>((_state * 0x2545F4914F6CDD1DULL) >> 32);
        }

    private:
        uint64_t _state;
    };

private:

    BoardModel::MoveSummary PlayMove(bool isListed);
    // A merge may find a tier: the grants in the order the move made them.
    void RecordMergedTiers();

    GameDataManager& _data;
    PlayerStatistics _firstRunRecord;
    const RideManager& _catalogue;
    SeededRandom _random;
    Strategy _strategy;
    BoardModel _model;
    BoardModel::MoveList _moveList;
    TurnSettlement::Result _result;
};
