#pragma once
// Writes the histograms of several figures as one SVG picture: a panel per figure in a grid, each
// with its title, the counts as bars, the value range under the axis and the tallest count.
#include <string>
#include <vector>

#include "tools/balance-sim/FigureSummary.h"

class HistogramSvg {
public:
    static constexpr int kBinCount = 20;
    static std::string Build(const std::vector<const FigureSummary*>& figureList, const std::string& title);
    // False (with the reason logged) when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<const FigureSummary*>& figureList,
                      const std::string& title);
};
