// The automation script runner on any text, for up to 120 frames of an empty game: a line it
// cannot run fails the script with its line number; nothing stops the game.
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptCommands.h"
#include "tools/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::Init();
    static const bool isRegistered = [] {
        ScriptRunner::RegisterBuiltinCommands();
        ScriptCommands::SetPrinter([](const std::string&) {});
        return true;
    }();
    (void)isRegistered;
    // Each script runs on a fresh game, as each run of the program does.
    Engine::GetSharedInstance().Reset();
    ScriptRunner runner;
    runner.LoadText(FuzzHarness::ToString(data, size));
    for (int frame = 0; frame < 120 && runner.BeforeFrame() && !runner.IsFinished(); ++frame) {
        Engine::GetSharedInstance().Step(1.0f / 60.0f);
        (void)runner.TakePendingScreenshot();
    }
    return 0;
}
