/*
 * Builds a catalogue as XML text in memory, one tier per entry of skinCounts, with fixed defaults
 * where the options give no callback.
 */
#include "tests/support/TestCatalogue.h"

std::string MakeTestCatalogue(const std::vector<int>& skinCounts, const TestCatalogueOptions& options) {
    std::string xml = "<BUILDING>";
    for (size_t t = 0; t < skinCounts.size(); ++t) {
        // Tiers count from 1 but skins from 0: counts {2, 1} ask for (1, 0), (1, 1) and (2, 0).
        const int tier = static_cast<int>(t) + 1;
        xml += "<T>";
        for (int skin = 0; skin < skinCounts[t]; ++skin) {
            const std::string name = options._name ? options._name(tier, skin) : "N";
            // Names are inserted unescaped, so they must already be valid XML text.
            xml += "<S><NAME>" + name + "</NAME><RARE>C</RARE>";
            for (int level = 1; level <= 5; ++level) {
                const TestSkinLevel v = options._level ? options._level(tier, skin, level) : TestSkinLevel{};
                const std::string n = std::to_string(level);
                xml += "<EXP_" + n + ">" + v._exp + "</EXP_" + n + "><COIN_" + n + ">" + v._coin + "</COIN_" + n +
                       "><SKILL_" + n + ">" + v._skill + "</SKILL_" + n + ">";
            }
            xml += "</S>";
        }
        xml += "</T>";
    }
    return xml + "</BUILDING>";
}
