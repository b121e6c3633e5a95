// The quillby program end to end: a scripted headless run prints the board before the turn is
// settled, and a broken ride catalogue stops the start with its message.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/io/Preferences.h"
#include "engine/util/Base64.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestAssets.h"

namespace {
// The exit code stays -1 when the pipe cannot be opened or the command does not end by a normal
// exit.
struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

RunResult RunCommand(const std::string& command);

RunResult RunProgram(const std::string& arguments) { return RunCommand(std::string(QUILLBY_BINARY) + " " + arguments); }

RunResult RunCommand(const std::string& shellCommand) {
    RunResult result;
    std::string command = shellCommand + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Collects the JSON objects printed among plain log lines; a line counts when its first character
// is an opening brace.
std::vector<nlohmann::json> JsonLines(const std::string& output) {
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        // The last line may lack a newline; start then moves past the end and the loop stops.
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        // With exceptions off, a malformed line becomes a discarded value instead of throwing.
        if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::json::parse(line, nullptr, false));
        start = end + 1;
    }
    return lines;
}
}  // namespace

TEST(ProgramTest, ScriptLaysOutSwipesAndPrintsTheUnsettledBoard) {
    TempDir dir;
    std::ofstream(dir.File("play.txt")) << "wait 30\n"
                                           "board-set 2 2 2 0  1 1 2 0  3 0 0 3  0 4 4 5\n"
                                           "swipe lower-right\n"
                                           "board\n"
                                           "quit\n";
    RunResult r = RunProgram("--headless --dev --scene GameScene --no-tutorial --seed 1 --data-dir " + dir.GetPath() +
                             " --script " + dir.File("play.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto lines = JsonLines(r.output);
    ASSERT_FALSE(lines.empty()) << r.output;
    const nlohmann::json& board = lines.back();
    // Lower packs each row towards [i][0]: 2,2,2,_ -> 3,2,_,_; 1,1,2,_ -> 2,2; 3,_,_,3 -> 4;
    // _,4,4,5 -> 5,5. The population is unchanged until the turn is settled.
    EXPECT_EQ(board["board"], nlohmann::json::parse("[3,2,0,0, 2,2,0,0, 4,0,0,0, 5,5,0,0]")) << board.dump();
    EXPECT_EQ(board["score"], 0);
    EXPECT_GT(board["matchingScore"].get<int>(), 0);
}

TEST(ProgramTest, PlayersHaveNoScriptCommandsOfTheGame) {
    TempDir dir;
    std::ofstream(dir.File("play.txt")) << "board\n";
    RunResult r = RunProgram("--headless --data-dir " + dir.GetPath() + " --script " + dir.File("play.txt"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("unknown command \"board\""), std::string::npos) << r.output;
}

TEST(ProgramTest, BrokenCatalogueStopsTheStartWithItsReason) {
    TempDir dir;
    std::filesystem::copy(TestAssets::GetRoot(), dir.File("assets"), std::filesystem::copy_options::recursive);
    std::ofstream(dir.File("assets/RideData/Vantor_Building_Data.xml")) << "<?xml version=\"1.0\"?><WRONG/>";
    RunResult r =
        RunProgram("--headless --frames 5 --data-dir " + dir.File("data") + " --assets " + dir.File("assets"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("APP: the game cannot start: RIDEDATA: [RideData/Vantor_Building_Data]"), std::string::npos)
        << r.output;
}

// The game finds its assets at run time: beside itself (a copy of the build folder) and in the
// installed layout, started from another working folder, with no developer variable set.
TEST(ProgramTest, RunsFromACopyOfTheBuildFolderAndFromTheInstalledLayout) {
    namespace fs = std::filesystem;
    const std::vector<std::pair<std::string, std::string>> layoutList = {
        {"quillby", "assets"},                    // a copy of the build folder
        {"bin/quillby", "share/quillby/assets"},  // cmake --install, the .deb
    };
    for (const auto& [program, assets] : layoutList) {
        SCOPED_TRACE(program);
        TempDir dir;
        fs::create_directories(fs::path(dir.File(program)).parent_path());
        fs::create_directories(fs::path(dir.File(assets)).parent_path());
        fs::copy_file(QUILLBY_BINARY, dir.File(program));
        fs::copy(TestAssets::GetRoot(), dir.File(assets), fs::copy_options::recursive);
        fs::create_directories(dir.File("elsewhere"));
        RunResult r = RunCommand("cd " + dir.File("elsewhere") + " && env -u QUILLBY_ASSETS " + dir.File(program) +
                                 " --headless --frames 60 --data-dir " + dir.File("data"));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("RESOURCES:"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("FONT:"), std::string::npos) << r.output;
    }
}

// Nothing of the machine that built the game is compiled into it (debug info included).
TEST(ProgramTest, TheBinaryHoldsNoPathOfTheSourceTree) {
#ifdef QUILLBY_SANITIZED
    GTEST_SKIP() << "the sanitizers' type descriptors name lambdas by their source file's full path";
#endif
    const std::string sourceTree = std::filesystem::path(TestAssets::GetRoot()).parent_path().string();
    std::ifstream in(QUILLBY_BINARY, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.find(sourceTree + "/"), std::string::npos) << sourceTree;
}

TEST(ProgramTest, TimingPrintsTheFirstFrameAndTheCostPerFrame) {
    TempDir dir;
    RunResult r = RunProgram("--headless --frames 12 --timing --data-dir " + dir.GetPath());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    size_t at = r.output.find("timing: first-frame-ms=");
    ASSERT_NE(at, std::string::npos) << r.output;
    double firstFrame = -1, cpu = -1, wall = -1;
    ASSERT_EQ(
        std::sscanf(r.output.c_str() + at, "timing: first-frame-ms=%lf cpu-per-frame-ms=%lf wall-per-frame-ms=%lf",
                    &firstFrame, &cpu, &wall),
        3)
        << r.output;
    EXPECT_GT(firstFrame, 0);
    EXPECT_GE(cpu, 0);
    EXPECT_GT(wall, 0);
}

// A damaged stored record once stopped every start: now it is set aside, the game starts on a
// first-run record, and the start after that is a plain one.
TEST(ProgramTest, ADamagedStoredRecordIsSetAsideAndTheGameStarts) {
    TempDir dir;
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(dir.File("preferences.sqlite")));
        auto bytes = nlohmann::ordered_json::to_cbor({{"type", "PlayerStatistics"}, {"fields", {{"_coin", 1}}}});
        // The fields' map claims 2^61 members.
        std::string record(bytes.begin(), bytes.end());
        const size_t fields = record.find("fields") + 6;
        record = record.substr(0, fields) + std::string("\xBB\x20\x00\x00\x00\x00\x00\x00\x00", 9);
        EXPECT_TRUE(prefs.SetString("GameData", Base64::Encode(record)));
        EXPECT_TRUE(
            prefs.SetString("PrevData", Base64::Encode(std::string("\x9B\x20\x00\x00\x00\x00\x00\x00\x00", 9))));
    }
    const std::string run = "--headless --frames 5 --scene GameScene --data-dir " + dir.GetPath();
    RunResult first = RunProgram(run);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("\"GameData\" cannot be read"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("\"PrevData\" cannot be read"), std::string::npos) << first.output;
    RunResult second = RunProgram(run);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("cannot be read"), std::string::npos) << second.output;
}

// A settings file nested 200,000 deep (390 KiB, within the file bound) once crashed every start
// before the first frame: now it is refused while it is read and set aside, the game starts on
// the built-in values, and the start after that is a plain one.
TEST(ProgramTest, ADeeplyNestedSettingsFileIsSetAsideAndTheGameStarts) {
    TempDir dir;
    std::ofstream(dir.File("settings.json"))
        << "{\"StoreUrl\":" << std::string(200000, '[') << std::string(200000, ']') << "}";
    const std::string run = "--headless --frames 5 --scene GameScene --data-dir " + dir.GetPath();
    RunResult first = RunProgram(run);
    EXPECT_EQ(first.exitCode, 0) << first.output.substr(0, 2000);
    EXPECT_NE(first.output.find("nested deeper than 64 levels"), std::string::npos) << first.output.substr(0, 2000);
    EXPECT_TRUE(std::filesystem::exists(dir.File("settings.json.damaged")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("settings.json")));
    RunResult second = RunProgram(run);
    EXPECT_EQ(second.exitCode, 0) << second.output.substr(0, 2000);
    EXPECT_EQ(second.output.find("nested deeper"), std::string::npos) << second.output.substr(0, 2000);
    EXPECT_EQ(second.output.find("is not a JSON object"), std::string::npos) << second.output.substr(0, 2000);
}

TEST(ProgramTest, HelpVersionAndBadOptions) {
    EXPECT_EQ(RunProgram("--help").exitCode, 0);
    RunResult v = RunProgram("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_NE(v.output.find("quillby "), std::string::npos);
    RunResult bad = RunProgram("--frames many");
    // Bad options end with 2, while a failed script or start ends with 1.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("whole number"), std::string::npos);
}

// The game opens in the start-up scene; a guest's choice leads to the game scene, and the next
// start goes there without asking.
TEST(ProgramTest, TheStartUpSceneAsksOnceThenTheGameOpensStraightAway) {
    TempDir dir;
    std::ofstream(dir.File("first.txt")) << "wait-seconds 1.2\n"
                                            "click CICanvas/CISceneUI/Button_GuestLogin\n"
                                            "wait 20\n"
                                            "click PopupUI/Popup/OkButton\n"
                                            "wait-seconds 3\n"
                                            "quit\n";
    RunResult first = RunProgram("--headless --data-dir " + dir.GetPath() + " --script " + dir.File("first.txt"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Scene loaded: CIScene"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Scene loaded: GameScene"), std::string::npos) << first.output;

    std::ofstream(dir.File("again.txt")) << "wait-seconds 3\nquit\n";
    RunResult again = RunProgram("--headless --data-dir " + dir.GetPath() + " --script " + dir.File("again.txt"));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("Scene loaded: GameScene"), std::string::npos) << again.output;
}
