/*
 * Checks where the data folder comes from, an environment default or a path given to Set, and that
 * the folder exists once Get has returned it. The choice made through Set outlives a single test,
 * so the test that uses it clears it again on exit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/DataFolder.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {
// Clears the override from its destructor, so it goes even when a test ends early and later tests
// don't inherit a temporary path.
struct ResetDataFolder {
    ~ResetDataFolder() { DataFolder::Set({}); }
};
}  // namespace

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/var/data");
        EXPECT_EQ(DataFolder::GetDefault(), "/var/data/quillby");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(DataFolder::GetDefault(), "/home/someone/.local/share/quillby");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");  // must be absolute to count
        EXPECT_EQ(DataFolder::GetDefault(), "/home/someone/.local/share/quillby");
    }
}

TEST(DataFolder, GetCreatesTheFolder) {
    ResetDataFolder reset;
    TempDir dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.File("xdg"));
        EXPECT_EQ(DataFolder::Get(), dir.File("xdg") + "/quillby");
        EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg/quillby")));
    }
    // A path given to Set is used as it is, without the "/quillby" ending, and its missing parent
    // folders are created too.
    DataFolder::Set(dir.File("chosen/by/flag"));
    EXPECT_EQ(DataFolder::Get(), dir.File("chosen/by/flag"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("chosen/by/flag")));
}
