#include "settings/SettingScriptCommands.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ScriptCommands.h"
#include "engine/util/DeveloperMode.h"
#include "playscreen/PlaySceneUIController.h"
#include "settings/LanguageSelectUIController.h"
#include "settings/SettingUIController.h"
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

// The list's button N, as a click on it (the list's paths hold a space, which scripts cannot name).
Result ChooseLanguage(const std::vector<std::string>& args) {
    LanguageSelectUIController* list = LanguageSelectUIController::_sharedInstance;
    if (!list) return Result::Fail("language: no language list in the scene");
    int index = -1;
    if (args.size() == 1) {
        auto [end, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), index);
        if (ec != std::errc() || end != args[0].data() + args[0].size()) index = -1;
    }
    if (index < 0 || index >= LanguageSelectUIController::kButtonCount)
        return Result::Fail("language: needs a button index from 0 to " +
                            std::to_string(LanguageSelectUIController::kButtonCount - 1));
    list->OnLanguageButton(index);
    Result r;
    r._waitFrames = 3;
    return r;
}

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

void RegisterSettingScriptCommands() {
    if (!DeveloperMode::IsOn()) return;
    ScriptCommands::Register("settings-tab", ShowSettingTab, "settings-tab");
    ScriptCommands::Register("play-tab", ShowPlayTab, "play-tab");
    ScriptCommands::Register("help", OpenHelp, "help");
    ScriptCommands::Register("language", ChooseLanguage, "language N");
}
