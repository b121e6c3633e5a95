#include "playscreen/PlayScreenScriptCommands.h"

#include <string>
#include <vector>

#include "engine/core/ScriptCommands.h"
#include "engine/util/DeveloperMode.h"
#include "playscreen/PlaySceneUIController.h"
#include "tutorial/TutorialInfoUIController.h"

namespace {
using Result = ScriptCommands::Result;

// Selects a tab as its button does, and lets its slide end.
Result ShowTab(TabState tab, const char* command) {
    PlaySceneUIController* playScreen = PlaySceneUIController::_sharedInstance;
    if (!playScreen) return Result::Fail(std::string(command) + ": no play screen in the scene");
    playScreen->SetTab(tab);
    Result r;
    r._waitFrames = 40;  // the 0.5 s slide
    return r;
}

Result ShowSettingTab(const std::vector<std::string>&) { return ShowTab(TabState::Setting, "settings-tab"); }

Result ShowPlayTab(const std::vector<std::string>&) { return ShowTab(TabState::Play, "play-tab"); }

Result OpenHelp(const std::vector<std::string>&) {
    TutorialInfoUIController* help = TutorialInfoUIController::_sharedInstance;
    if (!help) return Result::Fail("help: no help pages in the scene");
    const PlaySceneUIController* playScreen = PlaySceneUIController::_sharedInstance;
    help->SetOnUI(playScreen && playScreen->IsSortUIOn());
    Result r;
    r._waitFrames = 1;
    return r;
}
}  // namespace

void RegisterPlayScreenScriptCommands() {
    if (!DeveloperMode::IsOn()) return;
    ScriptCommands::Register("settings-tab", ShowSettingTab, "settings-tab");
    ScriptCommands::Register("play-tab", ShowPlayTab, "play-tab");
    ScriptCommands::Register("help", OpenHelp, "help");
}
