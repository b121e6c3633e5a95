#include "tools/balance-sim/FigureSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace {
// Nearest rank: the smallest value with at least p percent of the values at or below it.
double Percentile(const std::vector<double>& sorted, double percent) {
    // With 25 values, 10 percent gives 2.5, rounded up to rank 3, which is index 2. The list must
    // be sorted and not empty; GetStats sees to both.
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
}
}  // namespace

FigureSummary::Stats FigureSummary::GetStats() const {
    Stats stats;
    if (_valueList.empty()) return stats;
    std::vector<double> sorted = _valueList;
    std::sort(sorted.begin(), sorted.end());
    stats._mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    stats._min = sorted.front();
    stats._max = sorted.back();
    stats._p10 = Percentile(sorted, 10);
    stats._p50 = Percentile(sorted, 50);
    stats._p90 = Percentile(sorted, 90);
    return stats;
}

std::vector<FigureSummary::Bin> FigureSummary::GetHistogram(int binCount) const {
    std::vector<Bin> binList;
    if (_valueList.empty() || binCount < 1) return binList;
    const auto [lowest, highest] = std::minmax_element(_valueList.begin(), _valueList.end());
    const double lo = *lowest;
    double width = (*highest - lo) / binCount;
    // Both ends count as values, hence the 1. For 1 to 31 in 20 bins, 31 / 20 rounds up to a width
    // of 2, and the count below becomes 16, fewer than asked for.
    if (_isWhole) width = std::ceil((*highest - lo + 1) / binCount);
    // Whole figures have a width of at least 1, so only fractional figures with all values equal
    // get here.
    if (width <= 0) {
        binList.push_back({lo, lo, static_cast<int>(_valueList.size())});
        return binList;
    }
    const int count = std::max(1, static_cast<int>(std::ceil((*highest - lo + (_isWhole ? 1 : 0)) / width)));
    for (int k = 0; k < count; ++k) binList.push_back({lo + k * width, lo + (k + 1) * width, 0});
    for (double value : _valueList) {
        // A fractional maximum lands one past the end: with 0 to 10 in 5 bins, 10 / 2 is 5, which
        // is moved back to bin 4.
        const int k = std::min(count - 1, static_cast<int>((value - lo) / width));
        ++binList[static_cast<size_t>(k)]._count;
    }
    return binList;
}

std::string FigureSummary::FormatValue(double value, bool isWhole, int decimals) {
    char text[40];
    if (isWhole && value == std::floor(value)) std::snprintf(text, sizeof text, "%.0f", value);
    else std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string FigureSummary::FormatStats() const {
    const Stats s = GetStats();
    auto whole = [this](double v) { return FormatValue(v, _isWhole, _decimals); };
    return "mean " + FormatValue(s._mean, false, _decimals) + "  min " + whole(s._min) + "  p10 " + whole(s._p10) +
           "  p50 " + whole(s._p50) + "  p90 " + whole(s._p90) + "  max " + whole(s._max);
}
