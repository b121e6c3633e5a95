#pragma once
// Shared by the save tests: a small ride catalogue and a "restart" of the app that keeps only
// the preferences file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/RideManager.h"
#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"
#include "tests/support/TestCatalogue.h"

namespace savetest {

// A catalogue with the given number of skins per tier.
inline std::string Catalogue(const std::vector<int>& skinCounts) {
    TestCatalogueOptions options;
    options._level = [](int, int, int) {
        TestSkinLevel v;
        v._exp = "3";
        v._skill = "1";
        return v;
    };
    return MakeTestCatalogue(skinCounts, options);
}

inline void UseCatalogue(const std::vector<int>& skinCounts) {
    ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(Catalogue(skinCounts), "test catalogue"));
}

// Ends the run (every object, the data manager included, goes) and starts a new one on the
// same preferences file.
inline void Restart() {
    Preferences& prefs = Preferences::GetSharedInstance();
    const std::string file = prefs.GetFilePath();
    prefs.Close();
    Engine::Get().Reset();
    ASSERT_TRUE(prefs.Open(file));
}

}  // namespace savetest
