#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/DataFolder.h"
#include "tests/support/TempDir.h"

namespace {
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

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
    DataFolder::Set(dir.File("chosen/by/flag"));
    EXPECT_EQ(DataFolder::Get(), dir.File("chosen/by/flag"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("chosen/by/flag")));
}
