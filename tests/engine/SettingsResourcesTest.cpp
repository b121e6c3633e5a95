// Deployment settings overlay and resource lookup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/util/DeveloperMode.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestAssets.h"

TEST(SettingsTest, FileOverlaysDefaultsAndBadFileKeepsThem) {
    HeadlessGame game;
    game.ExpectError("none.json] cannot be read");
    Settings::SetDefaults({{"Url", "http://a"}, {"Port", 80}, {"Flag", true}});
    std::string good = game.GetTempDir().File("good.json");
    std::string bad = game.GetTempDir().File("bad.json");
    std::ofstream(good) << R"({"Port": 8080, "Key": "K1"})";
    std::ofstream(bad) << R"({"Port": )";
    EXPECT_TRUE(Settings::LoadFile(good));
    EXPECT_EQ(Settings::GetString("Url"), "http://a");
    EXPECT_EQ(Settings::GetInt("Port"), 8080);
    EXPECT_EQ(Settings::GetString("Key"), "K1");
    EXPECT_FALSE(Settings::LoadFile(bad));
    EXPECT_FALSE(Settings::LoadFile(game.GetTempDir().File("none.json")));
    EXPECT_EQ(Settings::GetInt("Port"), 8080);
    game.ExpectError("\"Port\" is a whole number where a text is expected");
    EXPECT_EQ(Settings::GetString("Port", "fallback"), "fallback") << "a number is not a text";
    EXPECT_TRUE(game.GetLog().ContainsError("is not a JSON object"));
    EXPECT_TRUE(std::filesystem::exists(bad + ".damaged")) << "a file the game cannot use is set aside";
    EXPECT_FALSE(std::filesystem::exists(bad));
}

// Nesting is bounded while the file is read: 64 levels are taken; deeper files (up to 200,000
// levels, 390 KiB, within the size bound) are refused and set aside, and the values stay.
TEST(SettingsTest, AFileNestedDeeperThanSixtyFourLevelsIsRefusedAndSetAside) {
    HeadlessGame game;
    game.ExpectError("nested deeper than 64 levels");
    const struct {
        int depth;
        bool isTaken;
    } cases[] = {{63, true}, {65, false}, {200000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        Settings::SetDefaults({{"Port", 80}});
        const std::string file = game.GetTempDir().File("deep" + std::to_string(c.depth) + ".json");
        // The object itself is the first level.
        std::ofstream(file) << R"({"Port": 8080, "Deep": )" << std::string(static_cast<size_t>(c.depth), '[')
                            << std::string(static_cast<size_t>(c.depth), ']') << "}";
        EXPECT_EQ(Settings::LoadFile(file), c.isTaken);
        EXPECT_EQ(Settings::GetInt("Port"), c.isTaken ? 8080 : 80);
        EXPECT_EQ(std::filesystem::exists(file + ".damaged"), !c.isTaken);
    }
}

TEST(SettingsTest, AValueOfTheWrongTypeIsLoggedAndTheDefaultUsed) {
    HeadlessGame game;
    Settings::SetDefaults({{"GameDataServerUrl", "http://a/gamedata"}, {"Port", 80}, {"Ratio", 0.5}, {"Flag", true}});
    std::string file = game.GetTempDir().File("typed.json");
    std::ofstream(file) << R"({"GameDataServerUrl": 5, "Port": "eighty", "Ratio": 2, "Flag": "yes", "Extra": [1]})";
    // Values of the wrong type do not fail the load; they cost only their own keys, and Ratio
    // still changes from 0.5 to 2.
    EXPECT_TRUE(Settings::LoadFile(file));
    EXPECT_EQ(Settings::GetString("GameDataServerUrl"), "http://a/gamedata");
    EXPECT_EQ(Settings::GetInt("Port"), 80);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Ratio"), 2.0f) << "a whole number serves as a number";
    EXPECT_TRUE(Settings::GetBool("Flag"));
    for (const char* key : {"GameDataServerUrl", "Port", "Flag"})
        EXPECT_TRUE(game.GetLog().ContainsError(std::string("\"") + key + "\" is ")) << key;
    EXPECT_FALSE(game.GetLog().ContainsError("\"Ratio\""));

    // A key without a default read as the wrong type: one line, then the caller's fallback.
    game.ExpectError("\"Extra\" is a list where a text is expected");
    EXPECT_EQ(Settings::GetString("Extra", "none"), "none");
    EXPECT_EQ(Settings::GetString("Extra", "none"), "none");
    // Two reads but one line: the same wrong read is not logged again.
    EXPECT_EQ(game.GetLog().CountContaining("\"Extra\" is a list where a text is expected"), 1u);
}

TEST(ResourcesTest, FindsByExtensionAndStaysInsideTheAssetsFolder) {
    HeadlessGame game;
    game.ExpectError("RESOURCES: not found: \"../secret\"");
    game.ExpectError("RESOURCES: not found: \"/etc/passwd\"");
    game.ExpectError("RESOURCES: not found: \"\"");
    std::string root = game.GetTempDir().GetPath();
    std::filesystem::create_directories(root + "/Data");
    std::ofstream(root + "/Data/Table.xml") << "<a/>";
    // Lies one level above the assets root set below, just where "../secret" points, so the name
    // leads to a folder that does hold such a file.
    std::ofstream(root + "/secret.txt") << "no";
    Resources::SetAssetsRoot(root + "/Data");
    std::string text;
    ASSERT_TRUE(Resources::LoadText("Table", text));
    EXPECT_EQ(text, "<a/>");
    for (const char* bad : {"../secret", "/etc/passwd", "", "Missing"}) {
        EXPECT_FALSE(Resources::LoadText(bad, text)) << bad;
    }
    EXPECT_TRUE(game.GetLog().ContainsError("RESOURCES: not found: \"Missing\""));
}

// The font map names files of the assets' Fonts folder; anything else is refused with a line.
TEST(ResourcesTest, FontMapEntriesAreFilesOfTheFontsFolder) {
    HeadlessGame game;
    game.ExpectError("font map entry \"Outside\" names \"/usr/share/fonts/x.ttf\"");
    game.ExpectError("font map entry \"Up\" names \"../x.ttf\"");
    game.ExpectError("RESOURCES: not found: \"Fonts/Outside\"");
    game.ExpectError("RESOURCES: not found: \"Fonts/Up\"");
    std::string root = game.GetTempDir().File("Assets");
    std::filesystem::create_directories(root + "/Fonts");
    std::ofstream(root + "/Fonts/Face-B.otf") << "font";
    std::ofstream(root + "/x.ttf") << "font";
    std::ofstream(root + "/Fonts/FontMap.json") << R"({
        "Face": {"files": ["Missing.ttf", "Face-B.otf"], "index": 2},
        "Outside": {"file": "/usr/share/fonts/x.ttf"},
        "Up": {"file": "../x.ttf"}})";
    Resources::SetAssetsRoot(root);
    std::string file;
    int index = -1;
    ASSERT_TRUE(Resources::ResolveFont("Fonts/Face", file, index));
    EXPECT_EQ(file, root + "/Fonts/Face-B.otf");
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(Resources::ResolveFont("Fonts/Outside", file, index));
    EXPECT_FALSE(Resources::ResolveFont("Fonts/Up", file, index));
}

// Without --assets and the developer variable, a test program finds the build folder's copy two
// folders up from itself (build/tests/test_engine -> build/assets); an explicit folder is taken as
// given, logged when it does not look like one.
TEST(ResourcesTest, TheAssetsFolderIsFoundAtRunTime) {
    HeadlessGame game;
    game.ExpectError("has no Fonts/FontMap.json; it is used as the assets folder anyway");
    EXPECT_EQ(Resources::FindAssetsRoot(game.GetTempDir().GetPath() + "/mine"), game.GetTempDir().GetPath() + "/mine");
    EXPECT_TRUE(game.GetLog().ContainsError("has no Fonts/FontMap.json"));
    {
        ScopedEnv env(Resources::kAssetsEnvironment, TestAssets::GetRoot());
        EXPECT_EQ(Resources::FindAssetsRoot({}), TestAssets::GetRoot());
    }
    ScopedEnv env(Resources::kAssetsEnvironment, std::nullopt);
    const std::string found = Resources::FindAssetsRoot({});
    EXPECT_TRUE(std::filesystem::is_regular_file(found + "/Fonts/FontMap.json")) << found;
    EXPECT_NE(std::filesystem::weakly_canonical(found), std::filesystem::weakly_canonical(TestAssets::GetRoot()))
        << "the build folder's own copy, not the source tree";
}

// Values committed for development only are named outside developer mode, so a build for players
// that was given no settings of its own says so.
TEST(SettingsTest, ValuesForDevelopmentOnlyAreNamedOutsideDeveloperMode) {
    HeadlessGame game;
    game.ExpectError("holds values for development only (AesKey, GameDataAppKey)");
    const std::string file = game.GetTempDir().File("dev.json");
    std::ofstream(file) << R"({"GameDataAppKey": "dev-only-key", "AesKey": "dev-only-aes", "StoreUrl": "https://a"})";
    for (bool isDeveloperMode : {true, false}) {
        DeveloperMode::Set(isDeveloperMode);
        game.GetLog().Clear();
        Settings::SetDefaults({});
        EXPECT_TRUE(Settings::LoadFile(file));
        EXPECT_EQ(Settings::GetString("GameDataAppKey"), "dev-only-key") << "taken all the same";
        EXPECT_EQ(game.GetLog().ContainsError("development only"), !isDeveloperMode);
    }
    DeveloperMode::Set(false);
}
