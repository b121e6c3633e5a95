#pragma once
// Ride catalogue XML for tests: the number of skins of each tier and, per tier, skin and level,
// the values of that skin level.
#include <functional>
#include <string>
#include <vector>

struct TestSkinLevel {
    std::string _exp = "2";
    std::string _coin = "1";
    std::string _skill = "10";
};

struct TestCatalogueOptions {
    // Tier and skin from 1 and 0; level 1 to 5. Default: the TestSkinLevel defaults.
    std::function<TestSkinLevel(int tier, int skin, int level)> _level;
    // Default: "N".
    std::function<std::string(int tier, int skin)> _name;
};

std::string MakeTestCatalogue(const std::vector<int>& skinCounts, const TestCatalogueOptions& options = {});
