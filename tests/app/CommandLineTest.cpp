#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineTest, ParsesEveryOption) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(c.Parse({"--headless", "--dev",    "--data-dir", "/tmp/d",       "--assets",   "/a",       "--seed",
                         "42",         "--frames", "10",         "--screenshot", "s.png",      "--script", "x.txt",
                         "--scene",    "ArtSheet", "--window",   "300x650",      "--settings", "s.json",   "--timing"},
                        error))
        << error;
    EXPECT_TRUE(c._isHeadless);
    EXPECT_TRUE(c._isDeveloperMode);
    EXPECT_EQ(c._dataDir, "/tmp/d");
    EXPECT_EQ(c._assetsDir, "/a");
    EXPECT_EQ(c._seed, 42u);
    EXPECT_EQ(c._frames, 10);
    EXPECT_EQ(c._screenshotFile, "s.png");
    EXPECT_EQ(c._scriptFile, "x.txt");
    EXPECT_EQ(c._scene, "ArtSheet");
    EXPECT_EQ(c._windowWidth, 300);
    EXPECT_EQ(c._settingsFile, "s.json");
    EXPECT_TRUE(c._isTiming);
}

TEST(CommandLineTest, RejectsBadInput) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // A sign (-3) and trailing characters (1x) are refused as well as words. Only a fragment of
    // each message is compared, so the rest may be reworded.
    for (const Case& k : std::vector<Case>{{{"--frames"}, "needs a value"},
                                           {{"--frames", "ten"}, "whole number"},
                                           {{"--frames", "-3"}, "whole number"},
                                           {{"--seed", "1x"}, "whole number"},
                                           {{"--window", "300"}, "WIDTHxHEIGHT"},
                                           {{"--fly"}, "unknown option"}}) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(c.Parse(k.args, error)) << k.args[0];
        EXPECT_NE(error.find(k.fragment), std::string::npos) << error;
    }
}
