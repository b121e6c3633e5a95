#pragma once
// One headless game on the board model with the game's own rules: a new game lays two tier-1
// rides; each turn is a move, then the tier of the next ride is drawn and the turn settled
// (TurnSettlement) with the game's seeded generator; the game is over once no move can change the
// board. The player record starts as a first-run record every game and is the game's own (not the
// shared one), so energy and coins count what this game earned.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "board/BoardModel.h"
#include "board/Direction.h"
#include "board/TurnSettlement.h"
#include "data/GameDataManager.h"
#include "tools/balance-sim/SeededRandom.h"

class RideManager;

enum class BalanceStrategy {
    Random,  // a uniformly random move among those that change the board
    Greedy,  // the move with the most merge points; ties go to the first of Upper, Left, Right, Lower
};
// "random" / "greedy"; false for any other name.
bool ParseBalanceStrategy(std::string_view name, BalanceStrategy& strategy);

class BalanceGame {
public:
    // What one finished game yields.
    struct Outcome {
        int32_t _population = 0;
        int _highestTier = 0;
        int _turnCount = 0;
        int32_t _coinsEarned = 0;  // the fees the rides charged during the game
        int32_t _resultCoins = 0;  // the result screen's reward for the final population
        float _energyEarned = 0;   // the gauge at the end; it stops filling at its cap
    };

    // The catalogue must stay loaded while the game is used.
    explicit BalanceGame(const RideManager& catalogue);

    // A new game from seed: first-run record, empty board, two tier-1 rides.
    void Start(uint64_t seed);
    // The strategy's move for this board; None once the game is over.
    Direction ChooseMove(BalanceStrategy strategy);
    // One turn towards dir: false (nothing settled, no draw) when the move changes nothing.
    bool PlayTurn(Direction dir);
    bool IsOver() const;
    // The strategy's move played at once: the same turn as PlayTurn(ChooseMove(strategy)) with
    // fewer trial copies (random moves go straight onto the board). False once the game is over.
    bool PlayStrategyTurn(BalanceStrategy strategy);
    // Start(seed), then turns until the game is over.
    Outcome Play(uint64_t seed, BalanceStrategy strategy);
    Outcome GetOutcome() const;
    // All the coins one game brings (fees and the result's reward), and the lottery draws they buy.
    static int32_t GetTotalCoins(const Outcome& outcome) { return outcome._coinsEarned + outcome._resultCoins; }
    static double GetDrawsAffordable(const Outcome& outcome);

    // What a move towards dir would give, the board left as it is: on a packed board read by the
    // model from its line table (no copy), else played on a copy.
    BoardModel::MoveSummary PreviewMove(Direction dir);

    BoardModel& GetModel() { return _model; }
    GameDataManager& GetData() { return _data; }
    SeededRandom& GetGameRandom() { return _gameRandom; }
    int GetTurnCount() const { return _turnCount; }

    // Seed of game index of a run seeded with runSeed.
    static uint64_t GetGameSeed(uint64_t runSeed, uint64_t index);

private:
    // The random strategy's order of the four directions for this turn (three draws), entry k
    // in byte k (GetOrderEntry).
    uint32_t DrawRandomOrder();
    static Direction GetOrderEntry(uint32_t order, int index);
    // Greedy: previews every direction; the best and its summary, None when none moves.
    Direction FindGreedyMove(BoardModel::MoveSummary& best);
    // The settlement of a move that changed the board.
    void Settle();

    const RideManager& _catalogue;
    BoardModel _model;
    BoardModel _trialModel;  // greedy: each candidate move is tried on a copy
    GameDataManager _data;
    PlayerStatistics _firstRunRecord;
    SeededRandom _gameRandom;      // the game's draws: fees, free cells, tiers
    SeededRandom _strategyRandom;  // the player's choices, apart from the game's draws
    TurnSettlement::Result _settlement;
    int _turnCount = 0;
};
