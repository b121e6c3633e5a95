#pragma once
// N games of one strategy from one run seed, the figures of every game gathered, and the summary
// a designer reads: games per second and each figure's distribution. Game k always plays the
// seed derived from the run seed and k, so the figures are the same on any number of threads:
// each thread plays whole games on a game object of its own, reading the shared catalogue only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/balance-sim/BalanceGame.h"
#include "tools/balance-sim/FigureSummary.h"

class BalanceRun {
public:
    struct Options {
        int _gameCount = 1000;
        uint64_t _seed = 1;
        BalanceStrategy _strategy = BalanceStrategy::Greedy;
        int _threadCount = 1;  // games are shared out; the figures do not depend on the count
    };

    explicit BalanceRun(const RideManager& catalogue);

    // Plays the games; onProgress (when given) hears the number of games done now and then.
    void Play(const Options& options, const std::function<void(int done)>& onProgress = {});
    double GetSeconds() const { return _seconds; }
    std::vector<const FigureSummary*> GetFigureList() const;
    // The figures alone (no timing), one line each, so that equal seeds give equal text.
    std::string FormatFigures() const;
    // Header with games, seed, strategy and games per second, then the figures.
    std::string FormatSummary() const;
    std::string GetTitle() const;

private:
    const RideManager& _catalogue;
    std::vector<std::unique_ptr<BalanceGame>> _gameList;  // one per thread, kept between runs
    std::vector<BalanceGame::Outcome> _outcomeList;
    Options _options;
    double _seconds = 0;
    FigureSummary _population{"final population", true};
    FigureSummary _highestTier{"highest tier reached", true};
    FigureSummary _turnCount{"game length (turns)", true};
    FigureSummary _coins{"coins from fees", true};
    FigureSummary _resultCoins{"coins from the result", true};
    FigureSummary _totalCoins{"coins earned per game", true};
    FigureSummary _draws{"draws affordable", false, 3};
    FigureSummary _energy{"energy earned", true};
};
