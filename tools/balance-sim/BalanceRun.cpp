#include "tools/balance-sim/BalanceRun.h"

#include <chrono>
#include <cstdio>

#include "board/Constants.h"

BalanceRun::BalanceRun(const RideManager& catalogue) : _game(catalogue) {}

void BalanceRun::Play(const Options& options, const std::function<void(int done)>& onProgress) {
    _options = options;
    for (FigureSummary* figure : {&_population, &_highestTier, &_turnCount, &_coins, &_energy}) {
        *figure = FigureSummary(figure->GetName(), figure->IsWhole());
        figure->Reserve(static_cast<size_t>(std::max(0, options._gameCount)));
    }
    const int step = std::max(1, options._gameCount / 200);
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < options._gameCount; ++k) {
        const BalanceGame::Outcome outcome =
            _game.Play(BalanceGame::GetGameSeed(options._seed, static_cast<uint64_t>(k)), options._strategy);
        _population.Add(outcome._population);
        _highestTier.Add(outcome._highestTier);
        _turnCount.Add(outcome._turnCount);
        _coins.Add(outcome._coinsEarned);
        _energy.Add(outcome._energyEarned);
        if (onProgress && ((k + 1) % step == 0 || k + 1 == options._gameCount)) onProgress(k + 1);
    }
    _seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<const FigureSummary*> BalanceRun::GetFigureList() const {
    return {&_population, &_highestTier, &_turnCount, &_coins, &_energy};
}

std::string BalanceRun::GetTitle() const {
    return std::to_string(_options._gameCount) + " games, seed " + std::to_string(_options._seed) + ", " +
           (_options._strategy == BalanceStrategy::Greedy ? "greedy" : "random") + " moves";
}

std::string BalanceRun::FormatFigures() const {
    std::string text;
    char line[160];
    for (const FigureSummary* figure : GetFigureList()) {
        std::snprintf(line, sizeof line, "  %-22s %s\n", (figure->GetName() + ":").c_str(), figure->FormatStats().c_str());
        text += line;
    }
    std::snprintf(line, sizeof line, "  (energy stops at the gauge cap of %d; nothing is spent in these games)\n",
                  Constants::_maxSkillPointValue);
    text += line;
    text += "  visitor rewards:       not simulated: visitors walk the park scene on the frame clock and the shared\n"
            "                         generator; the board model holds none of them\n";
    return text;
}

std::string BalanceRun::FormatSummary() const {
    char line[160];
    const double rate = _seconds > 0 ? _options._gameCount / _seconds : 0;
    std::snprintf(line, sizeof line, "%s: %.2f s, %.0f games/s\n", GetTitle().c_str(), _seconds, rate);
    return line + FormatFigures();
}
