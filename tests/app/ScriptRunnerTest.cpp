// The automation script: waits, input injection in canvas coordinates, print, failures.
#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessGame.h"

namespace {
// Notes the input each frame sees, as text the tests can compare. It sits on the object "Root",
// which the scripts address by path.
struct Recorder : Component {
    QUILLBY_COMPONENT(Recorder)
public:
    std::vector<std::string> _events;
    int _clicks = 0;
    void Update() override {
        // Only the change is noted: a pointer held down over several frames adds a single "down".
        if (Input::WasPointerPressed()) _events.push_back("down " + Describe(Input::GetPointerPosition()));
        if (Input::WasPointerReleased()) _events.push_back("up " + Describe(Input::GetPointerPosition()));
        if (Input::WasKeyPressed(Key::Left)) _events.push_back("key Left");
        if (Input::WasBackPressed()) _events.push_back("back");
    }
    bool ScriptClick() override {
        ++_clicks;
        return true;
    }
    void Describe(nlohmann::ordered_json& out) const override { out["clicks"] = _clicks; }
    static std::string Describe(Vec2 p) {
        // Adding 0.5 before the cast rounds to the nearest pixel for positions that are not
        // negative: 562.5 becomes 563.
        return std::to_string(static_cast<int>(p.x + 0.5f)) + "," + std::to_string(static_cast<int>(p.y + 0.5f));
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptRunner::RegisterBuiltinCommands();
        // The printer captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        ScriptCommands::SetPrinter([this](const std::string& line) { _printed.push_back(line); });
        _recorder = GameObject::Create("Root")->AddComponent<Recorder>();
    }
    void TearDown() override { ScriptCommands::SetPrinter(nullptr); }
    // Runs the script to its end; the number of frames it took.
    int RunScript(ScriptRunner& runner, int maxFrames = 1000) {
        int frames = 0;
        // BeforeFrame runs ahead of the step, so input injected by a command is seen by the frame
        // that follows. The frame limit ends a script that would never finish.
        while (runner.BeforeFrame() && !runner.IsFinished() && frames < maxFrames) {
            _game.Step();
            ++frames;
        }
        return frames;
    }
    HeadlessGame _game;
    Recorder* _recorder = nullptr;
    std::vector<std::string> _printed;
};
}  // namespace

TEST_F(ScriptRunnerTest, WaitsCountFramesAndGameSeconds) {
    ScriptRunner runner;
    runner.LoadText("wait 5\n# a comment\nwait-seconds 0.5\n");
    // Five counted frames plus half a second of game time, which is 30 frames at 1/60 second each.
    EXPECT_EQ(RunScript(runner), 35);
}

TEST_F(ScriptRunnerTest, PointerAndKeysArriveInScreenPixels) {
    ScriptRunner runner;
    // The canvas is 1125 x 2436; the headless screen is half that.
    runner.LoadText("press 100 200\nrelease 1125 2436\nkey Left\nback\n");
    RunScript(runner);
    // Halving turns 100,200 into 50,100 and 1125,2436 into 562.5,1218, which is noted as 563,1218.
    EXPECT_EQ(_recorder->_events, (std::vector<std::string>{"down 50,100", "up 563,1218", "key Left", "back"}));
}

TEST_F(ScriptRunnerTest, SwipeDragsTowardTheDiagonal) {
    ScriptRunner runner;
    runner.LoadText("swipe Upper\n");
    EXPECT_EQ(RunScript(runner), 8) << "press, six drags, release";
    ASSERT_EQ(_recorder->_events.size(), 2u);
    // The drag starts at the centre of the screen: a quarter of the canvas size is 281.25 by 609.
    EXPECT_EQ(_recorder->_events[0], "down 281,609");
    // From the centre x falls by 120 and y grows by 120; the equal amounts make the diagonal.
    EXPECT_EQ(_recorder->_events[1], "up 161,729");
}

TEST_F(ScriptRunnerTest, ClickAndPrintByPath) {
    // A path with spaces is written in double quotes.
    GameObject::Create("Terms of Service")->SetParent(_recorder->GetGameObject());
    ScriptRunner runner;
    runner.LoadText("click Root\nprint Root\nprint Nowhere\nprint \"Root/Terms of Service\"\n");
    RunScript(runner);
    EXPECT_EQ(_recorder->_clicks, 1);
    ASSERT_EQ(_printed.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(_printed[2])["active"], true);
    auto first = nlohmann::json::parse(_printed[0]);
    EXPECT_EQ(first["active"], true);
    EXPECT_EQ(first["clicks"], 1);
    EXPECT_EQ(nlohmann::json::parse(_printed[1])["found"], false);
}

TEST_F(ScriptRunnerTest, BadLinesFailWithTheirLineNumber) {
    // A command whose handler breaks, as a game command reading a list out of range would.
    ScriptCommands::Register("throw", [](const std::vector<std::string>&) -> ScriptCommands::Result {
        // at(1) on an empty vector throws, so no result is ever returned. The text expected below
        // is the libstdc++ message for it.
        return {std::vector<int>().at(1) == 0};
    });
    struct Case {
        std::string script, error;
    };
    for (const Case& c : std::vector<Case>{{"wait 1\nfly away\n", "SCRIPT: line 2: fly: unknown command \"fly\""},
                                           {"wait x\n", "SCRIPT: line 1: wait needs a number"},
                                           {"click Missing\n", "not found: \"Missing\""},
                                           {"swipe sideways\n", "unknown direction"},
                                           {"swipe Upper\nhop\n", "SCRIPT: line 2: hop:"},
                                           {"wait 1e30\n", "SCRIPT: line 1: wait needs a number from 0 to"},
                                           {"wait nan\n", "SCRIPT: line 1: wait needs a number from 0 to"},
                                           {"wait-seconds inf\n", "SCRIPT: line 1: wait-seconds needs a number"},
                                           {"wait-seconds 1e30\n", "SCRIPT: line 1: wait-seconds needs a number"},
                                           {"throw\n", "SCRIPT: line 1: throw: vector::_M_range_check"}}) {
        ScriptRunner runner;
        runner.LoadText(c.script);
        RunScript(runner);
        EXPECT_TRUE(runner.HasFailed()) << c.script;
        // Asserting an error here also accounts for it; the harness fails a test on errors that
        // were neither declared nor asserted.
        EXPECT_TRUE(_game.GetLog().ContainsError(c.error)) << c.script;
    }
}

// Any bytes may follow a command: a path that is not UTF-8 prints replaced instead of stopping
// the game.
TEST_F(ScriptRunnerTest, PrintOfBytesThatAreNotUtf8) {
    ScriptRunner runner;
    // The bytes FF and FE never occur in UTF-8. The second print shows that the script carries on
    // after them.
    runner.LoadText("print \xFF\xFE\nprint Root\n");
    RunScript(runner);
    EXPECT_FALSE(runner.HasFailed());
    ASSERT_EQ(_printed.size(), 2u);
    // Parsing succeeds only because the printed line is valid UTF-8 again.
    EXPECT_EQ(nlohmann::json::parse(_printed[0])["found"], false);
}

TEST_F(ScriptRunnerTest, QuitStopsTheScript) {
    ScriptRunner runner;
    runner.LoadText("wait 2\nquit\nwait 100\n");
    // Only the first wait takes frames: quit uses none, and the wait of 100 is never reached.
    EXPECT_EQ(RunScript(runner), 2);
    EXPECT_FALSE(runner.HasFailed());
}
