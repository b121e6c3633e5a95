#include "tools/balance-sim/BalanceGame.h"

#include <algorithm>
#include <array>

#include "board/ResultReward.h"
#include "catalogue/RideManager.h"
#include "collection/GatchaRule.h"

namespace {
constexpr std::array<Direction, 4> kDirectionOrder = {Direction::Upper, Direction::Left, Direction::Right,
                                                      Direction::Lower};
constexpr uint64_t kStrategyStream = 0x5DEECE66Dull;
}  // namespace

// An unknown name leaves strategy untouched.
bool ParseBalanceStrategy(std::string_view name, BalanceStrategy& strategy) {
    if (name == "random") strategy = BalanceStrategy::Random;
    else if (name == "greedy") strategy = BalanceStrategy::Greedy;
    else return false;
    return true;
}

BalanceGame::BalanceGame(const RideManager& catalogue) : _catalogue(catalogue) {
    const int size = BoardModel::kPackedSize;
    _model.Init(size, catalogue.GetRideCount());
    _trialModel = _model;
    // The first-run record is built from the shared catalogue; the simulator loads its catalogue there.
    _data.CreateFirstRunPlayerStatistics();
    _firstRunRecord = _data._playerStat;
    _settlement._releasedPieceList.reserve(static_cast<size_t>(size * size));
    _settlement._coinPieceList.reserve(static_cast<size_t>(size * size));
}

// Unsigned arithmetic wraps, which is harmless here. The multiplier of index is odd, so within one
// run two different indexes never give the same seed.
uint64_t BalanceGame::GetGameSeed(uint64_t runSeed, uint64_t index) {
    return runSeed * 0x9E3779B97F4A7C15ull + index * 0xD1B54A32D192ED03ull + 1;
}

void BalanceGame::Start(uint64_t seed) {
    _gameRandom.Seed(seed);
    // Seeded differently from the game's generator; with equal seeds the player's choices would
    // follow the same number sequence as the game's draws.
    _strategyRandom.Seed(seed ^ kStrategyStream);
    _data._playerStat = _firstRunRecord;
    _model.SetTopTier(_catalogue.GetRideCount());
    _model.ClearAll();
    _model._score = 0;
    _model._matchingScore = 0;
    bool isNewFoundTier = false;
    for (int k = 0; k < 2; ++k) TurnSettlement::PlaceNewRide(_model, _data, _gameRandom, 1, isNewFoundTier);
    // Cleared after the two rides are laid, so whatever laying them recorded is dropped.
    _model._currentMaxTier = 0;
    _turnCount = 0;
}

// Asks one direction per axis, so it relies on CheckMovable answering for both ways along that
// axis. A movable answer therefore does not promise steps in one given direction, and the
// strategies check _steps as well.
bool BalanceGame::IsOver() const {
    return !_model.CheckMovable(Direction::Upper) && !_model.CheckMovable(Direction::Left);
}

uint32_t BalanceGame::DrawRandomOrder() {
    // Byte k holds entry k, so the swaps stay in a register.
    uint32_t order = 0;
    for (int k = 0; k < 4; ++k) order |= static_cast<uint32_t>(kDirectionOrder[static_cast<size_t>(k)]) << (8 * k);
    for (int k = 3; k > 0; --k) {
        const int r = _strategyRandom.Range(0, k + 1);
        const uint32_t diff = ((order >> (8 * k)) ^ (order >> (8 * r))) & 0xFF;
        order ^= (diff << (8 * k)) | (diff << (8 * r));
    }
    return order;
}

Direction BalanceGame::GetOrderEntry(uint32_t order, int index) {
    return static_cast<Direction>((order >> (8 * index)) & 0xFF);
}

BoardModel::MoveSummary BalanceGame::PreviewMove(Direction dir) {
    BoardModel::MoveSummary summary;
    if (_model.PreviewMove(dir, summary)) return summary;
    _trialModel = _model;
    return _trialModel.Move(dir);
}

Direction BalanceGame::FindGreedyMove(BoardModel::MoveSummary& best) {
    Direction bestDir = Direction::None;
    best = {};
    for (Direction dir : kDirectionOrder) {
        if (!_model.CheckMovable(dir)) continue;
        const BoardModel::MoveSummary summary = PreviewMove(dir);
        if (summary._steps > 0 && (bestDir == Direction::None || summary._points > best._points)) {
            best = summary;
            bestDir = dir;
        }
    }
    return bestDir;
}

Direction BalanceGame::ChooseMove(BalanceStrategy strategy) {
    if (IsOver()) return Direction::None;
    if (strategy == BalanceStrategy::Greedy) {
        BoardModel::MoveSummary best;
        return FindGreedyMove(best);
    }
    // A random order of the four; the first that changes the board is the move.
    const uint32_t order = DrawRandomOrder();
    for (int k = 0; k < 4; ++k) {
        const Direction dir = GetOrderEntry(order, k);
        if (!_model.CheckMovable(dir)) continue;
        _trialModel = _model;
        if (_trialModel.Move(dir)._steps > 0) return dir;
    }
    return Direction::None;
}

bool BalanceGame::PlayTurn(Direction dir) {
    if (_model.Move(dir)._steps == 0) return false;
    Settle();
    return true;
}

bool BalanceGame::PlayStrategyTurn(BalanceStrategy strategy) {
    if (IsOver()) return false;
    if (strategy == BalanceStrategy::Greedy) {
        BoardModel::MoveSummary best;
        const Direction dir = FindGreedyMove(best);
        if (dir == Direction::None) return false;
        _model.Move(dir);
        Settle();
        return true;
    }
    // A move that changes nothing leaves the board as it was, so the move itself is the test.
    const uint32_t order = DrawRandomOrder();
    for (int k = 0; k < 4; ++k) {
        if (_model.Move(GetOrderEntry(order, k))._steps == 0) continue;
        Settle();
        return true;
    }
    return false;
}

void BalanceGame::Settle() {
    TurnSettlement::RecordMergedTier(_data, _model);
    const int respawnTier = TurnSettlement::DrawRespawnTier(_gameRandom);
    TurnSettlement::Settle(_model, _data, _catalogue, _gameRandom, respawnTier, _settlement);
    ++_turnCount;
}

BalanceGame::Outcome BalanceGame::Play(uint64_t seed, BalanceStrategy strategy) {
    Start(seed);
    while (PlayStrategyTurn(strategy)) {}
    return GetOutcome();
}

BalanceGame::Outcome BalanceGame::GetOutcome() const {
    Outcome outcome;
    outcome._population = _model._score;
    int highest = _model._currentMaxTier;
    for (int cell = 0; cell < _model.GetCellCount(); ++cell) highest = std::max(highest, _model.GetTier(cell));
    outcome._highestTier = highest;
    outcome._turnCount = _turnCount;
    outcome._coinsEarned = _data._playerStat._coin - _firstRunRecord._coin;
    outcome._resultCoins = ResultReward::GetResultCoin(outcome._population);
    outcome._energyEarned = _data._playerStat._skillPoint - _firstRunRecord._skillPoint;
    return outcome;
}

double BalanceGame::GetDrawsAffordable(const Outcome& outcome) {
    return static_cast<double>(GetTotalCoins(outcome)) / GatchaRule::kPrice;
}
