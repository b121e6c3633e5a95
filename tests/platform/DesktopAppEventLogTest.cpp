#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "platform/DesktopAppEventLog.h"
#include "tests/support/TempDir.h"

namespace {
// A file that can't be opened gives an empty list, so the caller's line count check reports it.
std::vector<std::string> ReadLines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

TEST(DesktopAppEventLog, LineFormat) {
    const std::vector<std::pair<AppEventParameterList, std::string>> caseList = {
        {{}, R"({"event":"game_over","parameters":{}})"},
        {{{"login_type", "social"}}, R"({"event":"game_over","parameters":{"login_type":"social"}})"},
        // Parameters keep the caller's order; whole numbers stay numbers.
        {{{"last_tier", 12}, {"ad_sort", "false"}, {"boost", int64_t{3}}, {"rate", 0.5}},
         R"({"event":"game_over","parameters":{"last_tier":12,"ad_sort":"false","boost":3,"rate":0.5}})"},
        // Quotes and newlines in texts are escaped, so every event stays on one line.
        {{{"note", "say \"hi\"\nbye"}}, R"({"event":"game_over","parameters":{"note":"say \"hi\"\nbye"}})"},
    };
    // With an empty first argument the line has no "time" member and starts at "event", which
    // keeps the expected texts free of a changing clock value.
    for (auto& [parameters, expected] : caseList)
        EXPECT_EQ(DesktopAppEventLog::FormatLine("", "game_over", parameters), expected);
}

TEST(DesktopAppEventLog, AppendsOneLinePerEventInOrder) {
    TempDir dir;
    {
        DesktopAppEventLog log(dir.GetPath());
        log.ActivateApp();
        log.LogAppEvent("authenticate", {{"login_type", "guest"}});
        log.LogAppEvent("skill", {{"skill_use", "undo"}});
    }  // closing flushes
    {
        DesktopAppEventLog log(dir.GetPath());
        log.LogAppEvent("game_over", {{"last_tier", 7}});
        // This log is still open, so its event has to be flushed before the file is read; the
        // three events of the first run were written when that log closed.
        log.Flush();
        std::vector<std::string> lines = ReadLines(dir.File("app_events.log"));
        ASSERT_EQ(lines.size(), 4u) << "a new run appends to the file";
        std::vector<std::string> names;
        for (const std::string& line : lines) {
            // The ordered type keeps members as they stand in the file, so begin() is the first
            // one written. Plain nlohmann::json sorts its keys and would give "event" here.
            nlohmann::ordered_json entry = nlohmann::ordered_json::parse(line);
            ASSERT_EQ(entry.begin().key(), "time");
            // The time is UTC with exactly three digits of milliseconds, as in
            // 2024-01-31T08:05:09.120Z.
            EXPECT_TRUE(std::regex_match(entry["time"].get<std::string>(),
                                         std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
            names.push_back(entry["event"]);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"activate_app", "authenticate", "skill", "game_over"}));
        EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"], nlohmann::json::parse(R"({"login_type":"guest"})"));
        EXPECT_EQ(nlohmann::json::parse(lines[3])["parameters"]["last_tier"], 7);
    }
}

TEST(DesktopAppEventLog, InitCompletesOnUpdate) {
    TempDir dir;
    DesktopAppEventLog log(dir.GetPath());
    EXPECT_FALSE(log.IsInitialized());
    int completed = 0;
    log.Init([&] { ++completed; });
    EXPECT_TRUE(log.IsInitialized());
    // The log counts as initialised as soon as Init returns, but the callback waits for the first
    // Update. The second Update shows that it runs once and is then dropped.
    EXPECT_EQ(completed, 0);
    log.Update(0.016f);
    log.Update(0.016f);
    EXPECT_EQ(completed, 1);
}

TEST(DesktopAppEventLog, UnwritableFolderDropsEventsWithoutStallingAndSaysSoOnce) {
    TempDir dir;
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](bool isError, const std::string& line) {
        if (isError) errors.push_back(line);
    });
    {
        DesktopAppEventLog log(dir.File("missing/folder"));
        for (int k = 0; k < 3; ++k) {
            log.LogAppEvent("skill", {{"skill_use", "hammer"}});
            log.Flush();  // returns although nothing could be written
        }
    }
    Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("AppEventLog: cannot open"), std::string::npos) << errors[0];
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing/folder")));
}
