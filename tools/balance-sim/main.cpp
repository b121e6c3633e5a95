// balance-sim: plays N whole games on the board model with the game's rules and prints games per
// second and the distributions of population, highest tier, game length, coins and energy.
//   balance-sim [--games N] [--seed S] [--strategy random|corner] [--svg FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BalanceSimulator.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"

namespace {
struct Options {
    int _games = 1000;
    uint32_t _seed = 1;
    BalanceSimulator::Strategy _strategy = BalanceSimulator::Strategy::Random;
    std::string _svgFile;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        const char* value = k + 1 < argc ? argv[k + 1] : nullptr;
        if (a == "--games" && value) options._games = std::max(1, std::atoi(argv[++k]));
        else if (a == "--seed" && value) options._seed = static_cast<uint32_t>(std::strtoul(argv[++k], nullptr, 10));
        else if (a == "--strategy" && value) {
            const std::string s = argv[++k];
            if (s == "random") options._strategy = BalanceSimulator::Strategy::Random;
            else if (s == "corner") options._strategy = BalanceSimulator::Strategy::Corner;
            else return false;
        } else if (a == "--svg" && value) options._svgFile = argv[++k];
        else return false;
    }
    return true;
}

// min, 10th percentile, median, 90th percentile, max and mean of one figure.
template <class T>
void PrintDistribution(const char* name, std::vector<T> values) {
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (T v : values) sum += static_cast<double>(v);
    auto at = [&](double q) { return static_cast<double>(values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]); };
    std::printf("%-12s min %10.0f  p10 %10.0f  median %10.0f  p90 %10.0f  max %10.0f  mean %12.1f\n", name, at(0), at(0.1),
                at(0.5), at(0.9), at(1), sum / static_cast<double>(values.size()));
}

// A bar chart of the population in 20 bins, as SVG.
void WriteHistogram(const std::string& file, const std::vector<int32_t>& populations) {
    constexpr int kBins = 20, kWidth = 640, kHeight = 320, kMargin = 40;
    const int32_t top = std::max<int32_t>(1, *std::max_element(populations.begin(), populations.end()));
    std::vector<int> bins(kBins, 0);
    for (int32_t p : populations) ++bins[static_cast<size_t>(std::min(kBins - 1, static_cast<int>(static_cast<int64_t>(p) * kBins / (top + 1))))];
    const int highest = std::max(1, *std::max_element(bins.begin(), bins.end()));
    std::ofstream out(file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight << "\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    const double barWidth = static_cast<double>(kWidth - 2 * kMargin) / kBins;
    for (int b = 0; b < kBins; ++b) {
        const double h = static_cast<double>(kHeight - 2 * kMargin) * bins[static_cast<size_t>(b)] / highest;
        out << "<rect x=\"" << kMargin + b * barWidth << "\" y=\"" << kHeight - kMargin - h << "\" width=\"" << barWidth - 2
            << "\" height=\"" << h << "\" fill=\"#4a90d9\"/>\n";
    }
    out << "<text x=\"" << kMargin << "\" y=\"24\" font-size=\"14\">population of " << populations.size()
        << " games, 0 to " << top << " (" << highest << " games in the tallest bar)</text>\n";
    out << "</svg>\n";
    if (!out) std::fprintf(stderr, "balance-sim: could not write %s\n", file.c_str());
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: balance-sim [--games N] [--seed S] [--strategy random|corner] [--svg FILE]\n");
        return 2;
    }
    RideManager& catalogue = RideManager::GetSharedInstance();
    if (!catalogue.LoadFromResource(RideManager::kRideDataPath)) {
        std::fprintf(stderr, "balance-sim: %s\n", catalogue.GetLoadError().c_str());
        return 1;
    }
    BalanceSimulator simulator(GameDataManager::GetSharedInstance(), catalogue, options._seed, options._strategy);
    std::vector<int32_t> populations;
    std::vector<int> tiers, turns, coins;
    std::vector<float> energies;
    const bool isProgressShown = options._games >= 10000;
    const auto start = std::chrono::steady_clock::now();
    for (int game = 0; game < options._games; ++game) {
        const BalanceSimulator::GameRecord r = simulator.PlayGame();
        populations.push_back(r._population);
        tiers.push_back(r._highestTier);
        turns.push_back(r._turnCount);
        coins.push_back(r._coins);
        energies.push_back(r._energy);
        if (isProgressShown && (game + 1) % (options._games / 50) == 0) {
            const int done = (game + 1) * 50 / options._games;
            std::fprintf(stderr, "\r[%-50s] %3d%%", std::string(static_cast<size_t>(done), '#').c_str(), done * 2);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (isProgressShown) std::fprintf(stderr, "\n");
    std::printf("%d games in %.3f s: %.0f games per second (seed %u, %s strategy)\n", options._games, seconds,
                options._games / seconds, options._seed,
                options._strategy == BalanceSimulator::Strategy::Random ? "random" : "corner");
    PrintDistribution("population", populations);
    PrintDistribution("turns", turns);
    PrintDistribution("coins", coins);
    PrintDistribution("energy", energies);
    std::vector<int> tierCount(static_cast<size_t>(catalogue.GetRideCount()) + 1, 0);
    for (int t : tiers) ++tierCount[static_cast<size_t>(t)];
    std::printf("highest tier:");
    for (size_t t = 1; t < tierCount.size(); ++t)
        if (tierCount[t] > 0) std::printf("  %zu: %.1f %%", t, 100.0 * tierCount[t] / options._games);
    std::printf("\nvisitors are not simulated (not part of the board model)\n");
    if (!options._svgFile.empty()) WriteHistogram(options._svgFile, populations);
    return 0;
}
