#pragma once
// The distribution of one figure over many games: its values, and from them the mean, the
// extremes, the 10th, 50th and 90th percentiles (nearest rank) and a histogram of equal bins.
#include <string>
#include <vector>

class FigureSummary {
public:
    struct Stats {
        double _mean = 0, _min = 0, _max = 0, _p10 = 0, _p50 = 0, _p90 = 0;
    };
    struct Bin {
        double _lo = 0, _hi = 0;  // lo <= value < hi; the last bin also takes hi
        int _count = 0;
    };

    // decimals: digits after the point of fractional values (small figures such as draws need more).
    FigureSummary(std::string name, bool isWhole, int decimals = 1)
        : _name(std::move(name)), _isWhole(isWhole), _decimals(decimals) {}
    void Reserve(size_t count) { _valueList.reserve(count); }
    void Add(double value) { _valueList.push_back(value); }

    const std::string& GetName() const { return _name; }
    // Whole-number figures get bins of whole widths and plain labels.
    bool IsWhole() const { return _isWhole; }
    size_t GetCount() const { return _valueList.size(); }
    // All zero for no values.
    Stats GetStats() const;
    // binCount bins spanning min .. max (one bin when all values are equal; none for no values).
    std::vector<Bin> GetHistogram(int binCount) const;
    // "mean 12.3  min 1  p10 4  p50 11  p90 20  max 31"
    std::string FormatStats() const;
    static std::string FormatValue(double value, bool isWhole, int decimals = 1);
    int GetDecimals() const { return _decimals; }

private:
    std::string _name;
    bool _isWhole;
    int _decimals = 1;
    std::vector<double> _valueList;
};
