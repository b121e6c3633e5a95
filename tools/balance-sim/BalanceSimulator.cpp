/*
 * Runs games one after another on a single board and a single player record. PlayGame puts back
 * the saved first-run record, clears the board, places two rides, then loops: PlayMove,
 * RecordMergedTiers when a tier may be new, Settle. The generator is seeded once in the
 * constructor and runs on between games, so a game depends on the seed and on the games played
 * before it. The record belongs to the GameDataManager passed in, and each game overwrites it.
 */
#include "BalanceSimulator.h"

#include <algorithm>
#include <array>

#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"

namespace {
constexpr int kSize = 4;
constexpr std::array<Direction, 4> kDirections = {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower};
constexpr std::array<Direction, 4> kCornerOrder = {Direction::Lower, Direction::Left, Direction::Right, Direction::Upper};
}  // namespace

int BalanceSimulator::SeededRandom::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widening before the subtraction keeps a span such as INT_MIN to INT_MAX from overflowing. hi
    // is never returned: for 1 to 5 the span is 4, and a draw of 0x80000000 gives 2, so the result
    // is 3.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

float BalanceSimulator::SeededRandom::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16'777'216.0f); }

BalanceSimulator::BalanceSimulator(GameDataManager& data, const RideManager& catalogue, uint32_t seed,
                                   Strategy strategy)
    : _data(data), _catalogue(catalogue), _random(seed), _strategy(strategy) {
    _model.Init(kSize, catalogue.GetRideCount());
    _data.CreateFirstRunPlayerStatistics();
    _firstRunRecord = _data._playerStat;
    _moveList.Reserve(kSize * kSize);
    _result._releasedPieceList.reserve(kSize * kSize);
    _result._coinPieceList.reserve(kSize * kSize);
}

BoardModel::MoveSummary BalanceSimulator::PlayMove(bool isListed) {
    BoardModel::MoveList* moveList = isListed ? &_moveList : nullptr;
    // 4 divides 2^32, so the remainder favours no direction. The pick may move nothing; PlayGame
    // then draws again without counting a turn.
    if (_strategy == Strategy::Random) return _model.Move(kDirections[_random.Next() % 4], moveList);
    // The first direction of the order that changes the board (a move that changes nothing
    // leaves the board as it was).
    BoardModel::MoveSummary summary;
    // When no direction moves, the summary of the last try is returned with _steps at 0, which
    // sends PlayGame to its end check.
    for (Direction dir : kCornerOrder)
        if ((summary = _model.Move(dir, moveList))._steps > 0) break;
    return summary;
}

void BalanceSimulator::RecordMergedTiers() {
    for (const BoardModel::PieceMove& move : _moveList)
        if (move._isMerged) TurnSettlement::RecordFoundTier(_data, move._newTier);
}

BalanceSimulator::GameRecord BalanceSimulator::PlayGame() {
    // Every game starts from the first-run record (copied into place: no allocation).
    _data._playerStat = _firstRunRecord;
    PlayerStatistics& record = _data._playerStat;
    _model.ClearAll();
    _model._score = _model._matchingScore = 0;
    _model._currentMaxTier = 0;
    bool isFound = false;
    TurnSettlement::PlaceNewRide(_model, _data, _random, 1, isFound);
    TurnSettlement::PlaceNewRide(_model, _data, _random, 1, isFound);
    GameRecord game;
    const int coinsBefore = record._coin;
    for (;;) {
        // The piece moves are needed only when a merge may have found a tier; a packed move
        // still has them on demand.
        const bool isListed = !_model.IsPacked();
        const BoardModel::MoveSummary summary = PlayMove(isListed);
        if (summary._steps == 0) {
            if (!_model.CheckMovable(Direction::Upper) && !_model.CheckMovable(Direction::Left)) break;
            continue;
        }
        // On a packed board PlayMove passed no list, so _moveList still holds an older move until
        // ListPendingMove fills it.
        if (summary._points / BoardModel::kMergePointsPerTier + 1 > record._foundTier) {
            if (isListed || _model.ListPendingMove(_moveList)) RecordMergedTiers();
        }
        // Energy counts only what Settle adds, turn by turn, while coins are one difference over
        // the whole loop, taken after the two opening rides.
        const float energyBefore = record._skillPoint;
        TurnSettlement::Settle(_model, _data, _catalogue, _random, TurnSettlement::DrawRespawnTier(_random), _result);
        game._energy += record._skillPoint - energyBefore;
        ++game._turnCount;
    }
    game._population = _model._score;
    game._highestTier = _model._currentMaxTier;
    game._coins = record._coin - coinsBefore;
    return game;
}
