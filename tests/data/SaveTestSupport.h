#pragma once
// Shared by the save tests: a small ride catalogue and a "restart" of the app that keeps only
// the preferences file.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/util/Base64.h"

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
    Engine::GetSharedInstance().Reset();
    ASSERT_TRUE(prefs.Open(file));
}

// A stored record whose last field is replaced by raw CBOR bytes (lists that claim more than
// they hold, nesting no record has).
inline std::string CborWithRawLastField(const char* type, const char* field, const std::string& raw) {
    auto bytes =
        nlohmann::ordered_json::to_cbor({{"type", type}, {"fields", {{field, nlohmann::ordered_json::array()}}}});
    std::string text(bytes.begin(), bytes.end() - 1);  // drops the empty list's one byte
    return Base64::Encode(text + raw);
}

// 2^61 items claimed by an 8-byte length, then nothing.
inline const std::string kHugeArray = std::string("\x9B\x20\x00\x00\x00\x00\x00\x00\x00", 9);
// A list in a list, 45000 levels deep (its text still short enough to be kept aside whole).
inline const std::string kDeepArray = std::string(45000, '\x81') + '\x00';

}  // namespace savetest
