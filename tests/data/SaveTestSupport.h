#pragma once
// Shared by the save tests: a small ride catalogue and a "restart" of the app that keeps only
// the preferences file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/RideManager.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"

namespace savetest {

// A catalogue with the given number of skins per tier.
inline std::string Catalogue(const std::vector<int>& skinCounts) {
    std::string xml = "<BUILDING>";
    for (int skins : skinCounts) {
        xml += "<T>";
        for (int skin = 0; skin < skins; ++skin) {
            xml += "<S><NAME>N</NAME><RARE>C</RARE>";
            for (int level = 1; level <= 5; ++level) {
                const std::string n = std::to_string(level);
                xml += "<EXP_" + n + ">3</EXP_" + n + "><COIN_" + n + ">1</COIN_" + n + "><SKILL_" + n + ">1</SKILL_" +
                       n + ">";
            }
            xml += "</S>";
        }
        xml += "</T>";
    }
    return xml + "</BUILDING>";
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
