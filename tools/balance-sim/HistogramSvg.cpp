#include "tools/balance-sim/HistogramSvg.h"

#include <algorithm>
#include <fstream>

#include "engine/util/Log.h"

namespace {
// The margins leave a plot of 360 - 44 - 16 = 300 by 220 - 34 - 40 = 146. The bottom margin holds
// two lines of text, the axis labels and the percentiles, so shrinking it makes them collide.
constexpr int kPanelWidth = 360, kPanelHeight = 220, kColumns = 2, kTitleHeight = 40;
constexpr int kPlotLeft = 44, kPlotRight = 16, kPlotTop = 34, kPlotBottom = 40;

// Going character by character means the & of an inserted entity is not escaped again. Quotes pass
// unchanged, so the result suits element text, not attribute values.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// y is the baseline of the text, not its top; anchor says whether x marks the start, middle or
// end.
std::string Text(int x, int y, const std::string& text, int size, const char* anchor = "start") {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" font-size=\"" + std::to_string(size) +
           "\" text-anchor=\"" + anchor + "\">" + Escape(text) + "</text>\n";
}

std::string Panel(const FigureSummary& figure, int left, int top) {
    std::string svg = "<g>\n<rect x=\"" + std::to_string(left + 4) + "\" y=\"" + std::to_string(top + 4) +
                      "\" width=\"" + std::to_string(kPanelWidth - 8) + "\" height=\"" +
                      std::to_string(kPanelHeight - 8) + "\" fill=\"#ffffff\" stroke=\"#c8c8c8\"/>\n";
    svg += Text(left + 14, top + 24, figure.GetName(), 14);
    const std::vector<FigureSummary::Bin> binList = figure.GetHistogram(HistogramSvg::kBinCount);
    const int plotX = left + kPlotLeft, plotY = top + kPlotTop;
    const int plotW = kPanelWidth - kPlotLeft - kPlotRight, plotH = kPanelHeight - kPlotTop - kPlotBottom;
    svg += "<line x1=\"" + std::to_string(plotX) + "\" y1=\"" + std::to_string(plotY + plotH) + "\" x2=\"" +
           std::to_string(plotX + plotW) + "\" y2=\"" + std::to_string(plotY + plotH) + "\" stroke=\"#333\"/>\n";
    if (binList.empty()) return svg + Text(plotX + plotW / 2, plotY + plotH / 2, "no games", 12, "middle") + "</g>\n";
    int tallest = 1;
    for (const FigureSummary::Bin& bin : binList) tallest = std::max(tallest, bin._count);
    const double barW = static_cast<double>(plotW) / static_cast<double>(binList.size());
    for (size_t k = 0; k < binList.size(); ++k) {
        const int h = static_cast<int>(static_cast<double>(plotH) * binList[k]._count / tallest);
        if (h == 0) continue;
        const int x = plotX + static_cast<int>(barW * static_cast<double>(k));
        const int w = std::max(1, static_cast<int>(barW) - 1);
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(plotY + plotH - h) + "\" width=\"" +
               std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"#4a7fc1\"/>\n";
    }
    const bool isWhole = figure.IsWhole();
    const double hi = isWhole && binList.back()._hi > binList.back()._lo ? binList.back()._hi - 1 : binList.back()._hi;
    const bool isEachBinLabelled = isWhole && binList.size() <= 12 && binList.front()._hi - binList.front()._lo == 1;
    if (isEachBinLabelled) {
        // A few single values (tiers): each under its own bar.
        for (size_t k = 0; k < binList.size(); ++k)
            svg += Text(plotX + static_cast<int>(barW * (static_cast<double>(k) + 0.5)), plotY + plotH + 16,
                        FigureSummary::FormatValue(binList[k]._lo, true), 11, "middle");
    } else {
        svg += Text(plotX, plotY + plotH + 16, FigureSummary::FormatValue(binList.front()._lo, isWhole), 11);
        svg += Text(plotX + plotW, plotY + plotH + 16, FigureSummary::FormatValue(hi, isWhole), 11, "end");
    }
    svg += Text(plotX - 4, plotY + 10, std::to_string(tallest), 11, "end");
    svg += Text(plotX - 4, plotY + plotH, "0", 11, "end");
    const FigureSummary::Stats s = figure.GetStats();
    svg +=
        Text(left + 14, top + kPanelHeight - 10,
             "p10 " + FigureSummary::FormatValue(s._p10, isWhole) + "   p50 " +
                 FigureSummary::FormatValue(s._p50, isWhole) + "   p90 " + FigureSummary::FormatValue(s._p90, isWhole) +
                 "   mean " + FigureSummary::FormatValue(s._mean, false),
             11);
    return svg + "</g>\n";
}
}  // namespace

std::string HistogramSvg::Build(const std::vector<const FigureSummary*>& figureList, const std::string& title) {
    // Rounds up so that an odd last figure gets its own row: 5 figures give 3 rows and a height of
    // 40 + 3 * 220 = 700.
    const int rows = (static_cast<int>(figureList.size()) + kColumns - 1) / kColumns;
    const int width = kPanelWidth * kColumns, height = kTitleHeight + rows * kPanelHeight;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) + "\" font-family=\"sans-serif\" fill=\"#222\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#f4f4f4\"/>\n";
    svg += Text(14, 26, title, 16);
    for (size_t k = 0; k < figureList.size(); ++k) {
        // Panels fill row by row: index 3 goes to column 1, row 1, with its corner at 360, 260.
        const int column = static_cast<int>(k) % kColumns, row = static_cast<int>(k) / kColumns;
        svg += Panel(*figureList[k], column * kPanelWidth, kTitleHeight + row * kPanelHeight);
    }
    return svg + "</svg>\n";
}

bool HistogramSvg::Write(const std::string& path, const std::vector<const FigureSummary*>& figureList,
                         const std::string& title) {
    // A failed open leaves the stream in a failed state, so the one check after the write covers
    // both cases. An existing file is replaced.
    std::ofstream file(path, std::ios::binary);
    if (file) file << Build(figureList, title);
    if (!file) {
        Log::Error("BALANCESIM: cannot write the histogram picture \"" + path + "\"");
        return false;
    }
    return true;
}
