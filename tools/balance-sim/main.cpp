// Balance simulator: plays whole games headless on the board model with the game's own rules and
// prints the distributions of the figures a designer tunes.
//   balance-sim [--games N] [--seed S] [--strategy random|greedy] [--svg FILE] [--quiet]
//               [--threads N] [--progress] [--assets DIR]
// --threads defaults to the machine's cores; the figures do not depend on it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "catalogue/RideManager.h"
#include "engine/io/Resources.h"
#include "engine/util/Log.h"
#include "tools/balance-sim/BalanceRun.h"
#include "tools/balance-sim/HistogramSvg.h"

namespace {
// Returns the exit code so that main can leave with it in one statement; 2 marks a bad command
// line, 1 a failed load or picture.
int Usage(const char* reason) {
    std::fprintf(stderr,
                 "balance-sim: %s\nusage: balance-sim [--games N] [--seed S] [--strategy random|greedy] "
                 "[--svg FILE] [--quiet] [--threads N] [--progress] [--assets DIR]\n",
                 reason);
    return 2;
}

// Accepts the text only if all of it is a number: "12x" stops at x and an empty text reads
// nothing. A number too large becomes the largest long long, which the upper limits on games and
// threads refuse. value is written even on failure.
bool ParseCount(const char* text, long long lo, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= lo;
}

void DrawProgress(int done, int total) {
    constexpr int kWidth = 40;
    // The product needs long long, as 40 times 100000000 games exceeds an int. 250 of 1000 games
    // fill 10 of the 40 places; done must not pass total, or the bar would grow too long and be
    // cut.
    const int filled = total > 0 ? static_cast<int>(static_cast<long long>(kWidth) * done / total) : kWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '.');
    // The carriage return redraws the same terminal line, and the newline comes only once the last
    // game is done.
    std::fprintf(stderr, "\r[%s] %d/%d", bar.c_str(), done, total);
    if (done >= total) std::fputc('\n', stderr);
    std::fflush(stderr);
}
}  // namespace

int main(int argc, char** argv) {
    BalanceRun::Options options;
    options._threadCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string svgPath, assets;
    bool isQuiet = false, isProgress = isatty(STDERR_FILENO) != 0;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const bool hasValue = k + 1 < argc;
        long long value = 0;
        if (arg == "--games" && hasValue) {
            if (!ParseCount(argv[++k], 1, value) || value > 100000000) return Usage("--games takes a count from 1");
            options._gameCount = static_cast<int>(value);
        } else if (arg == "--seed" && hasValue) {
            if (!ParseCount(argv[++k], 0, value)) return Usage("--seed takes a whole number from 0");
            options._seed = static_cast<uint64_t>(value);
        } else if (arg == "--strategy" && hasValue) {
            if (!ParseBalanceStrategy(argv[++k], options._strategy)) return Usage("--strategy is random or greedy");
        } else if (arg == "--threads" && hasValue) {
            if (!ParseCount(argv[++k], 1, value) || value > 1024)
                return Usage("--threads takes a count from 1 to 1024");
            options._threadCount = static_cast<int>(value);
        } else if (arg == "--svg" && hasValue) {
            svgPath = argv[++k];
        } else if (arg == "--assets" && hasValue) {
            assets = argv[++k];
        } else if (arg == "--quiet") {
            isQuiet = true;
        } else if (arg == "--progress") {
            isProgress = true;
        } else {
            return Usage(("unknown or incomplete option " + arg).c_str());
        }
    }
    if (isQuiet) {
        isProgress = false;
        // Error lines still reach stderr.
        Log::SetEchoToStderr(false);
        Log::AddSink([](bool isError, const std::string& line) {
            if (isError) std::fprintf(stderr, "%s\n", line.c_str());
        });
    }

    Resources::SetAssetsRoot(Resources::FindAssetsRoot(assets));
    RideManager& catalogue = RideManager::GetSharedInstance();
    if (!catalogue.LoadFromResource(RideManager::kRideDataPath)) {
        std::fprintf(stderr, "balance-sim: %s\n", catalogue.GetLoadError().c_str());
        return 1;
    }
    BalanceRun run(catalogue);
    std::function<void(int)> onProgress;
    if (isProgress) onProgress = [&](int done) { DrawProgress(done, options._gameCount); };
    run.Play(options, onProgress);
    if (!isQuiet) std::fputs(run.FormatSummary().c_str(), stdout);
    if (!svgPath.empty() && !HistogramSvg::Write(svgPath, run.GetFigureList(), run.GetTitle())) return 1;
    return 0;
}
