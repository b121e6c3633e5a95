#include "settings/SettingScriptCommands.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/ScriptCommands.h"
#include "engine/util/DeveloperMode.h"
#include "settings/LanguageSelectUIController.h"

namespace {
using Result = ScriptCommands::Result;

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
}  // namespace

void RegisterSettingScriptCommands() {
    if (!DeveloperMode::IsOn()) return;
    ScriptCommands::Register("language", ChooseLanguage, "language N");
}
