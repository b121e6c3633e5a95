#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/DesktopGameServices.h"
#include "platform/FileStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {
// Signs in and steps once so the answer arrives before it returns. The ASSERT leaves only this
// helper and not the calling test, which would carry on after a failed sign-in.
void SignIn(DesktopGameServices& services) {
    bool answered = false;
    services.Authenticate([&](bool isAuthenticated) {
        EXPECT_TRUE(isAuthenticated);
        answered = true;
    });
    services.Update(1.0f / 60.0f);
    ASSERT_TRUE(answered);
}

// Directories are listed in no fixed order, so the paths are sorted to let tests pick them by
// index.
std::vector<std::filesystem::path> FilesIn(const std::string& folder) {
    std::vector<std::filesystem::path> list;
    for (auto& entry : std::filesystem::directory_iterator(folder)) list.push_back(entry.path());
    std::sort(list.begin(), list.end());
    return list;
}
}  // namespace

TEST(DesktopGameServices, SignInAnswersOnUpdateAsTheLocalPlayer) {
    TempDir dir;
    DesktopGameServices services(dir.GetPath(), {}, "alice");
    EXPECT_FALSE(services.IsAuthenticated());
    // The local profile's id names the player's cloud record, signed in or not.
    const std::string idBeforeSignIn = services.GetUserId();
    EXPECT_TRUE(idBeforeSignIn.starts_with("local-"));

    int answers = 0;
    services.Authenticate([&](bool isAuthenticated) {
        EXPECT_TRUE(isAuthenticated);
        ++answers;
    });
    EXPECT_EQ(answers, 0) << "the answer comes from Update, never from inside Authenticate";
    services.Update(0.016f);
    services.Update(0.016f);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.GetUserName(), "alice");
    EXPECT_EQ(services.GetUserId(), idBeforeSignIn);
    DesktopGameServices again(dir.GetPath(), {}, "alice");
    EXPECT_EQ(again.GetUserId(), services.GetUserId()) << "the profile's id, kept, signed in or not";
    EXPECT_FALSE(DesktopGameServices::GetOsUserName().empty());
}

TEST(DesktopGameServices, AchievementsAndScoresSurviveANewInstance) {
    TempDir dir;
    std::string playerId;
    {
        DesktopGameServices services(dir.GetPath(), {"achievement_order_up"}, "alice");
        SignIn(services);
        playerId = services.GetUserId();
        std::vector<bool> results;
        auto record = [&](bool isSuccess) { results.push_back(isSuccess); };
        services.ReportProgress("achievement_new_ride", 40.0, record);
        services.ReportProgress("achievement_new_ride", 100.0, record);
        services.ReportProgress("achievement_new_ride", 30.0, record);   // progress never goes back
        services.ReportProgress("achievement_boost_up", 250.0, record);  // clamped to 100
        for (int64_t score : {500, 1200, 50, 1200, 700}) services.ReportScore(score, "population", record);
        EXPECT_TRUE(results.empty()) << "report answers come from Update";
        services.Update(0.016f);
        EXPECT_EQ(results, std::vector<bool>(9, true));
    }
    EXPECT_EQ(FilesIn(dir.GetPath()), std::vector<std::filesystem::path>{dir.File("game_services.json")})
        << "no temporary file is left behind";

    DesktopGameServices reopened(dir.GetPath(), {"achievement_order_up"}, "alice");
    SignIn(reopened);
    EXPECT_EQ(reopened.GetUserId(), playerId);
    auto list = reopened.GetAchievementList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, "achievement_boost_up");
    EXPECT_DOUBLE_EQ(list[0].percent, 100.0);
    EXPECT_EQ(list[1].id, "achievement_new_ride");
    EXPECT_DOUBLE_EQ(list[1].percent, 100.0);
    EXPECT_TRUE(list[1].isUnlocked);
    EXPECT_EQ(list[2].id, "achievement_order_up");  // known from settings, never reported
    EXPECT_DOUBLE_EQ(list[2].percent, 0.0);
    EXPECT_FALSE(list[2].isUnlocked);
    EXPECT_EQ(reopened.GetScoreList("population"), (std::vector<int64_t>{1200, 1200, 700, 500, 50}));
    EXPECT_EQ(reopened.GetLeaderboardIdList(), std::vector<std::string>{"population"});
}

TEST(DesktopGameServices, LeaderboardKeepsOnlyTheBestScores) {
    TempDir dir;
    DesktopGameServices services(dir.GetPath(), {}, "alice");
    SignIn(services);
    // The scores run from 10 to 150, rising, so each new one has to push its way to the top of a
    // list that is full after ten.
    for (int64_t score = 1; score <= 15; ++score) services.ReportScore(score * 10, "population");
    // With ten better scores already held, 5 has no place and must be dropped.
    services.ReportScore(5, "population");
    std::vector<int64_t> expected;
    // The best ten remain: 150 down to 60.
    for (int64_t score = 15; score >= 6; --score) expected.push_back(score * 10);
    EXPECT_EQ(services.GetScoreList("population"), expected);
}

TEST(DesktopGameServices, NothingIsStoredOrShownWithoutSignIn) {
    TempDir dir;
    DesktopGameServices services(dir.GetPath(), {}, "alice");
    std::vector<bool> results;
    services.ReportProgress("achievement_new_ride", 100.0, [&](bool ok) { results.push_back(ok); });
    services.ReportScore(10, "population", [&](bool ok) { results.push_back(ok); });
    services.ShowAchievementsUI();
    services.Update(0.016f);
    // Reports made without a sign-in are still answered, with false, so a caller waiting for its
    // callback isn't left hanging.
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(services.GetScreen(), DesktopGameServices::Screen::None);
    // Refused reports don't even create the profile file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("game_services.json")));
}

TEST(DesktopGameServices, ScreensOpenAndClose) {
    TempDir dir;
    DesktopGameServices services(dir.GetPath(), {}, "alice");
    SignIn(services);
    services.ShowAchievementsUI();
    EXPECT_EQ(services.GetScreen(), DesktopGameServices::Screen::Achievements);
    // One screen shows at a time, so this replaces the achievements without a CloseScreen in
    // between.
    services.ShowLeaderboardUI();
    EXPECT_EQ(services.GetScreen(), DesktopGameServices::Screen::Leaderboard);
    services.CloseScreen();
    EXPECT_EQ(services.GetScreen(), DesktopGameServices::Screen::None);
}

TEST(DesktopGameServices, InvalidReportsAreRefused) {
    TempDir dir;
    DesktopGameServices services(dir.GetPath(), {}, "alice");
    SignIn(services);
    LogCapture log;
    std::vector<bool> results;
    // NaN compares false with every number, so limiting the value to a range by comparisons alone
    // could let it through; it has to be refused by itself.
    services.ReportProgress("achievement_new_ride", std::nan(""), [&](bool ok) { results.push_back(ok); });
    services.ReportProgress("", 100.0, [&](bool ok) { results.push_back(ok); });
    services.ReportScore(10, "", [&](bool ok) { results.push_back(ok); });
    services.Update(0.016f);
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(services.GetAchievementList().empty());
    // Each of the three refusals logs one error besides its false answer.
    EXPECT_EQ(log.GetErrors().size(), 3u);
}

TEST(DesktopGameServices, DamagedProfileIsSetAsideAndANewOneStarts) {
    // The cases fail at different depths: text that doesn't parse, a wrong outermost type, and
    // wrong types further inside otherwise valid JSON. The last one gives its length of 8 because
    // it starts with a zero byte, which would otherwise end the string at once and leave it empty.
    const std::vector<std::pair<const char*, std::string>> damagedList = {
        {"truncated JSON", R"({"playerId": "local-1", "achievements": {"a": 10)"},
        {"not an object", "[1, 2, 3]"},
        {"achievements not an object", R"({"achievements": [100]})"},
        {"percent not a number", R"({"achievements": {"achievement_new_ride": "full"}})"},
        {"score not a whole number", R"({"leaderboards": {"population": [1.5]}})"},
        {"leaderboard not a list", R"({"leaderboards": {"population": 7}})"},
        {"binary garbage", std::string("\x00\xff\xfe junk", 8)},
    };
    for (auto& [label, contents] : damagedList) {
        SCOPED_TRACE(label);
        TempDir dir;
        {
            std::ofstream out(dir.File("game_services.json"), std::ios::binary);
            out << contents;
        }
        // The capture starts before the services are built, so damage logged while the profile is
        // loaded is caught wherever that happens.
        LogCapture log;
        DesktopGameServices services(dir.GetPath(), {}, "alice");
        SignIn(services);
        EXPECT_TRUE(log.ContainsError("GameServices: damaged profile")) << "the damage is reported";
        EXPECT_TRUE(services.GetAchievementList().empty());
        services.ReportProgress("achievement_first_amusement", 100.0);

        // The damaged bytes are kept beside the new profile, untouched.
        std::vector<std::filesystem::path> files = FilesIn(dir.GetPath());
        // Exactly two files are expected: the new profile and the kept one. The shorter name sorts
        // first because it is the beginning of the longer one.
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0].filename(), "game_services.json");
        EXPECT_TRUE(files[1].filename().string().starts_with("game_services.json.damaged-"));
        EXPECT_EQ(FileStore::Read(files[1]), contents);

        // The first instance is still alive and has had no Update since its report. Finding the
        // achievement here shows that a report is on disk by the time the call returns, and only
        // its answer waits for Update.
        DesktopGameServices reopened(dir.GetPath(), {}, "alice");
        SignIn(reopened);
        ASSERT_EQ(reopened.GetAchievementList().size(), 1u);
        EXPECT_EQ(reopened.GetAchievementList()[0].id, "achievement_first_amusement");
    }
}
