#include "tools/balance-sim/BalanceRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "board/Constants.h"
#include "collection/GatchaRule.h"

BalanceRun::BalanceRun(const RideManager& catalogue) : _catalogue(catalogue) {}

void BalanceRun::Play(const Options& options, const std::function<void(int done)>& onProgress) {
    _options = options;
    const int gameCount = std::max(0, options._gameCount);
    const int threadCount = std::clamp(options._threadCount, 1, std::max(1, gameCount));
    // Game objects (and their records) are made here, on one thread.
    while (static_cast<int>(_gameList.size()) < threadCount)
        _gameList.push_back(std::make_unique<BalanceGame>(_catalogue));
    _outcomeList.assign(static_cast<size_t>(gameCount), {});

    std::atomic<int> next{0}, done{0};
    const int step = std::max(1, gameCount / 200);
    auto work = [&](BalanceGame& game, bool isReporter) {
        int reported = 0;
        for (int k = next++; k < gameCount; k = next++) {
            _outcomeList[static_cast<size_t>(k)] =
                game.Play(BalanceGame::GetGameSeed(options._seed, static_cast<uint64_t>(k)), options._strategy);
            const int count = ++done;
            if (isReporter && onProgress && count - reported >= step) {
                reported = count;
                onProgress(count);
            }
        }
    };
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threadList;
    for (int t = 1; t < threadCount; ++t)
        threadList.emplace_back(work, std::ref(*_gameList[static_cast<size_t>(t)]), false);
    work(*_gameList[0], true);
    for (std::thread& thread : threadList) thread.join();
    _seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (onProgress) onProgress(gameCount);

    for (FigureSummary* figure :
         {&_population, &_highestTier, &_turnCount, &_coins, &_resultCoins, &_totalCoins, &_draws, &_energy}) {
        *figure = FigureSummary(figure->GetName(), figure->IsWhole(), figure->GetDecimals());
        figure->Reserve(static_cast<size_t>(gameCount));
    }
    for (const BalanceGame::Outcome& outcome : _outcomeList) {
        _population.Add(outcome._population);
        _highestTier.Add(outcome._highestTier);
        _turnCount.Add(outcome._turnCount);
        _coins.Add(outcome._coinsEarned);
        _resultCoins.Add(outcome._resultCoins);
        _totalCoins.Add(BalanceGame::GetTotalCoins(outcome));
        _draws.Add(BalanceGame::GetDrawsAffordable(outcome));
        _energy.Add(outcome._energyEarned);
    }
}

std::vector<const FigureSummary*> BalanceRun::GetFigureList() const {
    return {&_population, &_highestTier, &_turnCount, &_coins, &_resultCoins, &_totalCoins, &_draws, &_energy};
}

std::string BalanceRun::GetTitle() const {
    return std::to_string(_options._gameCount) + " games, seed " + std::to_string(_options._seed) + ", " +
           (_options._strategy == BalanceStrategy::Greedy ? "greedy" : "random") + " moves";
}

std::string BalanceRun::FormatFigures() const {
    std::string text;
    char line[160];
    for (const FigureSummary* figure : GetFigureList()) {
        std::snprintf(line, sizeof line, "  %-22s %s\n", (figure->GetName() + ":").c_str(),
                      figure->FormatStats().c_str());
        text += line;
    }
    const double meanCoins = _totalCoins.GetStats()._mean;
    std::snprintf(
        line, sizeof line, "  %-22s %s\n", "games per paid draw:",
        meanCoins > 0 ? FigureSummary::FormatValue(GatchaRule::kPrice / meanCoins, false).c_str() : "none earn coins");
    text += line;
    std::snprintf(
        line, sizeof line,
        "  (a draw costs %d coins; draws affordable = coins earned per game / %d, the daily free draw aside)\n",
        GatchaRule::kPrice, GatchaRule::kPrice);
    text += line;
    std::snprintf(line, sizeof line, "  (energy stops at the gauge cap of %d; nothing is spent in these games)\n",
                  Constants::_maxSkillPointValue);
    text += line;
    text +=
        "  visitor rewards:       not simulated: visitors walk the park scene on the frame clock and the shared\n"
        "                         generator; the board model holds none of them\n";
    return text;
}

std::string BalanceRun::FormatSummary() const {
    char line[160];
    const double rate = _seconds > 0 ? _options._gameCount / _seconds : 0;
    std::snprintf(line, sizeof line, "%s: %.2f s on %d thread%s, %.0f games/s\n", GetTitle().c_str(), _seconds,
                  _options._threadCount, _options._threadCount == 1 ? "" : "s", rate);
    return line + FormatFigures();
}
