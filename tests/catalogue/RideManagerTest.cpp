#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "catalogue/RideManager.h"
#include "engine/render/Sprite.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestCatalogue.h"

namespace {

// A file that cannot be opened yields an empty string, so a misspelt name surfaces in the calling
// test's load assertion and not here.
std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(QUILLBY_TEST_FIXTURES) + "/RideData/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One tier with one skin whose five COIN_ values are given.
std::string OneSkinCatalogue(const std::vector<std::string>& coins, const std::string& skill1 = "10") {
    // The five entries of coins are indexed by level - 1, so a shorter list would be read past its
    // end. EXP is the level itself, and skill1 replaces SKILL_1 alone, which lets a test spoil one
    // number and leave the rest valid.
    std::string xml = "<BUILDING><T><S><NAME>N</NAME><RARE>C</RARE>";
    for (int level = 1; level <= 5; ++level) {
        const std::string n = std::to_string(level);
        xml += "<EXP_" + n + ">" + n + "</EXP_" + n + ">";
        xml += "<COIN_" + n + ">" + coins[level - 1] + "</COIN_" + n + ">";
        xml += "<SKILL_" + n + ">" + (level == 1 ? skill1 : "1") + "</SKILL_" + n + ">";
    }
    return xml + "</S></T></BUILDING>";
}

// GoogleTest builds a new fixture object for each test, so a catalogue loaded into _rides does not
// carry over to the next one. _game is declared first and therefore outlives _rides.
class RideManagerTest : public ::testing::Test {
protected:
    HeadlessGame _game;
    RideManager _rides;
};

TEST_F(RideManagerTest, LookupsFollowTierAndSkinIndexing) {
    ASSERT_TRUE(_rides.LoadFromText(ReadFixture("Small_Valid.xml"), "Small_Valid"));
    EXPECT_EQ(_rides.GetRideCount(), 2);
    // Tier 0 answers with one skin, the placeholder, but is left out of both counts: 3 skins + 2
    // skins give the total of 5.
    EXPECT_EQ(_rides.GetSkinCount(0), 1);
    EXPECT_EQ(_rides.GetSkinCount(1), 3);
    EXPECT_EQ(_rides.GetSkinCount(2), 2);
    EXPECT_EQ(_rides.GetTotalSkinCount(), 5);

    EXPECT_EQ(_rides.GetRideName(1, 0), "Small_T1_S0");
    EXPECT_EQ(_rides.GetRideName(2, 1), "Small_T2_S1");
    EXPECT_EQ(_rides.GetRideSkinRarity(1, 0), RarityType::FUN);
    EXPECT_EQ(_rides.GetRideSkinRarity(1, 1), RarityType::EXITING);
    EXPECT_EQ(_rides.GetRideSkinRarity(1, 2), RarityType::AMAZING);

    // Tier 2 skin 1: EXP 2,4,5,6,7; COIN 1.25,2.5,3,3.5,4 %; SKILL 22.5,12,14,16,20.
    EXPECT_EQ(_rides.GetRequiredSkinCount(2, 1, 1), 2);
    EXPECT_EQ(_rides.GetRequiredSkinCount(2, 1, 5), 7);
    // Fees are written in percent and returned as a fraction: COIN_1 of 1.25 comes back as 0.0125.
    EXPECT_FLOAT_EQ(_rides.GetRideFeePercentage(2, 1, 1), 0.0125f);
    EXPECT_FLOAT_EQ(_rides.GetRideFeePercentage(2, 1, 4), 0.035f);
    EXPECT_FLOAT_EQ(_rides.GetRideSkillPoint(2, 1, 1), 22.5f);
    EXPECT_FLOAT_EQ(_rides.GetRideSkillPoint(2, 1, 5), 20.0f);
    EXPECT_EQ(_rides.GetSkinMaxLevel(), 5);

    // Level 0 (not owned) earns nothing, whatever the tier and skin.
    for (int tier = 1; tier <= 2; ++tier) {
        for (int skin = 0; skin < _rides.GetSkinCount(tier); ++skin) {
            EXPECT_EQ(_rides.GetRideFeePercentage(tier, skin, 0), 0.0f);
            EXPECT_EQ(_rides.GetRideSkillPoint(tier, skin, 0), 0.0f);
            EXPECT_EQ(_rides.GetRequiredSkinCount(tier, skin, 0), 0);
        }
    }

    EXPECT_EQ(_rides.GetRarityColor(RarityType::FUN), (Color{0.32536f, 0.4312f, 0.11368f, 1.0f}));
    EXPECT_EQ(_rides.GetRarityColor(RarityType::AMAZING), (Color{0.57232f, 0.26264f, 0.62328f, 1.0f}));
    // Callers' index errors surface as out-of-range errors, never as stray reads.
    EXPECT_THROW(_rides.GetRideName(3, 0), std::out_of_range);
    // One past each end: the catalogue stops at tier 2, and level 6 lies above the maximum of 5.
    EXPECT_THROW(_rides.GetRideSkillPoint(1, 0, 6), std::out_of_range);
}

TEST_F(RideManagerTest, FeesRoundToHundredthsOfAPercentHalfToEven) {
    struct Case {
        const char* text;
        float fraction;
    };
    const std::vector<Case> cases = {
        {"2.5", 0.025f},      {"1.234", 0.0123f}, {"0.125", 0.0012f},  // 12.5 -> 12
        {"0.135", 0.0014f},                                            // 13.5 -> 14
        {"1.015", 0.0102f},  // an exact half in decimal, though 1.015 * 100 is below it in binary
        {"0.12501", 0.0013f}, {"0.004", 0.0f},    {"100", 1.0f},      {" 3 ", 0.03f}, {".5", 0.005f},
    };
    for (size_t first = 0; first < cases.size(); first += 5) {
        std::vector<std::string> coins;
        for (size_t i = first; i < first + 5; ++i) coins.push_back(cases[i].text);
        ASSERT_TRUE(_rides.LoadFromText(OneSkinCatalogue(coins), "rounding")) << _rides.GetLoadError();
        for (int level = 1; level <= 5; ++level)
            EXPECT_FLOAT_EQ(_rides.GetRideFeePercentage(1, 0, level), cases[first + level - 1].fraction)
                << cases[first + level - 1].text;
    }
}

// The messages number tiers from 1 and skins from 0, like the getters, so "tier 2, skin 0" is the
// first skin of the second tier.
TEST_F(RideManagerTest, MalformedCatalogueNamesFileTierSkinAndElement) {
    struct Case {
        const char* file;
        std::vector<std::string> fragments;
    };
    const std::vector<Case> cases = {
        {"Wrong_Document_Element.xml", {"[Wrong_Document_Element.xml]", "\"BUILDINGS\"", "\"BUILDING\""}},
        {"Missing_Element.xml", {"[Missing_Element.xml]", "tier 2, skin 1", "missing element \"COIN_3\""}},
        {"Not_A_Number.xml", {"tier 1, skin 2", "\"SKILL_2\"", "not a decimal number", "\"twelve\""}},
        {"Bad_Rarity.xml", {"tier 2, skin 0", "\"RARE\"", "\"D\""}},
        {"Comment_Among_Tiers.xml", {"tier 2:", "a comment"}},
        {"Not_Well_Formed.xml", {"[Not_Well_Formed.xml]", "not well-formed XML at line"}},
    };
    // A valid catalogue goes in first, so that each failed load below has something it could
    // spoil.
    ASSERT_TRUE(_rides.LoadFromText(ReadFixture("Small_Valid.xml"), "Small_Valid"));
    for (const Case& c : cases) {
        // Without this, an error logged for an earlier file could satisfy the check for the
        // current one.
        _game.GetLog().Clear();
        EXPECT_FALSE(_rides.LoadFromText(ReadFixture(c.file), c.file)) << c.file;
        for (const std::string& fragment : c.fragments) {
            EXPECT_NE(_rides.GetLoadError().find(fragment), std::string::npos)
                << c.file << ": \"" << _rides.GetLoadError() << "\" lacks " << fragment;
        }
        EXPECT_TRUE(_game.GetLog().ContainsError(_rides.GetLoadError())) << c.file;
        // A failed load leaves the catalogue that was there.
        EXPECT_EQ(_rides.GetRideCount(), 2);
        EXPECT_EQ(_rides.GetRideName(2, 1), "Small_T2_S1");
    }
}

TEST_F(RideManagerTest, RejectsNumbersOutsideTheirForm) {
    _game.ExpectError("RIDEDATA: [numbers]");
    _game.ExpectError("RIDEDATA: [empty] no tier elements");
    _game.ExpectError("RIDEDATA: [no skins] tier 1: no skin elements");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"-1", "not a decimal number"}, {"1e2", "not a decimal number"}, {"2,5", "not a decimal number"},
        {"", "not a decimal number"},   {"100.01", "above 100"},         {"5000", "above 100"},
    };
    for (const auto& [coin, fragment] : cases) {
        EXPECT_FALSE(_rides.LoadFromText(OneSkinCatalogue({coin, "1", "1", "1", "1"}), "numbers")) << coin;
        EXPECT_NE(_rides.GetLoadError().find(fragment), std::string::npos) << coin << ": " << _rides.GetLoadError();
    }
    EXPECT_FALSE(_rides.LoadFromText(OneSkinCatalogue({"1", "1", "1", "1", "1"}, "-3"), "numbers"));
    EXPECT_NE(_rides.GetLoadError().find("\"SKILL_1\""), std::string::npos);
    EXPECT_FALSE(_rides.LoadFromText("<BUILDING></BUILDING>", "empty"));
    EXPECT_NE(_rides.GetLoadError().find("no tier elements"), std::string::npos);
    EXPECT_FALSE(_rides.LoadFromText("<BUILDING><T/></BUILDING>", "no skins"));
    EXPECT_NE(_rides.GetLoadError().find("tier 1: no skin elements"), std::string::npos);
}

TEST_F(RideManagerTest, PicturesAreCutPerTierInCatalogueOrder) {
    // The manager is handed raw pointers, so owned has to keep the sprites alive for as long as
    // they are looked up.
    std::vector<std::unique_ptr<Sprite>> owned;
    std::vector<Sprite*> flat;
    // Six pictures are one placeholder, three skins of tier 1 and two of tier 2. A picture's place
    // is 1 + the skins of the earlier tiers + the skin index, so tier 2 skin 1 is at 1 + 3 + 1 =
    // 5.
    for (int i = 0; i < 6; ++i) {
        owned.push_back(std::make_unique<Sprite>("flat " + std::to_string(i)));
        flat.push_back(owned.back().get());
    }
    // Supplied before the catalogue is read, as the scene does.
    _rides.SetRideSprite(flat);
    ASSERT_TRUE(_rides.LoadFromText(ReadFixture("Small_Valid.xml"), "Small_Valid"));
    EXPECT_EQ(_rides.GetRideSprite(0, 0), flat[0]);  // the placeholder
    EXPECT_EQ(_rides.GetRideSprite(1, 0), flat[1]);
    EXPECT_EQ(_rides.GetRideSprite(1, 2), flat[3]);
    EXPECT_EQ(_rides.GetRideSprite(2, 0), flat[4]);
    EXPECT_EQ(_rides.GetRideSprite(2, 1), flat[5]);

    // Supplied afterwards, and one short: the last picture is taken by name.
    flat.pop_back();
    // The catalogue is already loaded, so the new list is cut at once. Being one short is logged
    // as an error, yet the pictures that were supplied keep their places.
    _rides.SetRideSprite(flat);
    EXPECT_EQ(_rides.GetRideSprite(2, 0), flat[4]);
    EXPECT_EQ(_rides.GetRideSprite(2, 1)->GetPath(), "Sprites/Rides/Ride_T02_S1");
    EXPECT_TRUE(_game.GetLog().ContainsError("5 ride pictures supplied for 6"));

    // The tier takes two digits and tier 0 has no skin suffix. The path is built from the numbers
    // alone, so tiers outside the loaded catalogue work too.
    EXPECT_EQ(RideManager::GetRideSpritePath(0, 0), "Sprites/Rides/Ride_T00");
    EXPECT_EQ(RideManager::GetRideSpritePath(3, 5), "Sprites/Rides/Ride_T03_S5");
    EXPECT_EQ(RideManager::GetRideSpritePath(18, 3), "Sprites/Rides/Ride_T18_S3");
}

TEST_F(RideManagerTest, ALaterCatalogueTakesItsOwnPicturesNotThePreviousOnes) {
    // Tiers of 3 and 2 skins, then of 1 and 2: the pictures looked up by name for the first
    // would put tier 1's second skin on tier 2's first.
    ASSERT_TRUE(_rides.LoadFromText(ReadFixture("Small_Valid.xml"), "Small_Valid"));
    ASSERT_TRUE(_rides.LoadFromText(MakeTestCatalogue({1, 2}, {}), "second"));
    EXPECT_EQ(_rides.GetRideSprite(1, 0)->GetPath(), "Sprites/Rides/Ride_T01_S0");
    EXPECT_EQ(_rides.GetRideSprite(2, 0)->GetPath(), "Sprites/Rides/Ride_T02_S0");
    EXPECT_EQ(_rides.GetRideSprite(2, 1)->GetPath(), "Sprites/Rides/Ride_T02_S1");
    EXPECT_EQ(_rides.GetRideSpriteArray().size(), 4u);
    EXPECT_TRUE(_game.GetLog().GetUnexpectedErrors().empty()) << "nothing was supplied, so nothing is short";
}

TEST_F(RideManagerTest, MissingResourceFailsClearly) {
    _game.ExpectError("RideData/No_Such_Catalogue");
    EXPECT_FALSE(_rides.LoadFromResource("RideData/No_Such_Catalogue"));
    EXPECT_NE(_rides.GetLoadError().find("[RideData/No_Such_Catalogue]"), std::string::npos);
    // Nothing had been loaded before, so the failure leaves the manager unloaded; with an earlier
    // catalogue in place, a failed load keeps that one.
    EXPECT_FALSE(_rides.IsLoaded());
}

// The shipped catalogue: its shape is what the player record, the theme grant and the lottery
// rely on.
TEST_F(RideManagerTest, ShippedCatalogueHasTheExpectedShape) {
    ASSERT_TRUE(RideManager::Init()) << RideManager::GetSharedInstance().GetLoadError();
    const RideManager& rides = RideManager::GetSharedInstance();
    ASSERT_EQ(rides.GetRideCount(), 18);
    std::set<std::string> names;
    for (int tier = 1; tier <= 18; ++tier) {
        const int skinCount = rides.GetSkinCount(tier);
        EXPECT_EQ(skinCount, tier == 18 ? 4 : 8) << tier;
        std::set<RarityType> rarities;
        for (int skin = 0; skin < skinCount; ++skin) {
            rarities.insert(rides.GetRideSkinRarity(tier, skin));
            char key[32];
            std::snprintf(key, sizeof key, "Ride_Name_T%02d_S%d", tier, skin);
            EXPECT_EQ(rides.GetRideName(tier, skin), key);
            names.insert(rides.GetRideName(tier, skin));
            for (int level = 2; level <= 5; ++level) {
                EXPECT_GT(rides.GetRideFeePercentage(tier, skin, level),
                          rides.GetRideFeePercentage(tier, skin, level - 1));
                EXPECT_GT(rides.GetRideSkillPoint(tier, skin, level), rides.GetRideSkillPoint(tier, skin, level - 1));
                EXPECT_GT(rides.GetRequiredSkinCount(tier, skin, level),
                          rides.GetRequiredSkinCount(tier, skin, level - 1));
            }
            // A rarer skin never yields less than the basic skin of its tier.
            EXPECT_GE(rides.GetRideSkillPoint(tier, skin, 1), rides.GetRideSkillPoint(tier, 0, 1));
            if (tier > 1) {
                EXPECT_GT(rides.GetRideSkillPoint(tier, skin, 1), rides.GetRideSkillPoint(tier - 1, 0, 1));
            }
        }
        EXPECT_EQ(rarities.size(), 3u) << "tier " << tier << " lacks a rarity";
        EXPECT_EQ(rides.GetRideSkinRarity(tier, 0), RarityType::FUN) << tier;
    }
    EXPECT_EQ(names.size(), 140u);

    // One picture per skin plus the placeholder, all of them drawn.
    EXPECT_EQ(rides.GetRideSpriteArray().size(), 141u);
    for (int tier = 0; tier <= 18; ++tier)
        for (int skin = 0; skin < rides.GetSkinCount(tier); ++skin)
            EXPECT_FALSE(rides.GetRideSprite(tier, skin)->IsMissing()) << RideManager::GetRideSpritePath(tier, skin);
}

}  // namespace
