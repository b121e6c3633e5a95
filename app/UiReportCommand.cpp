#include "app/UiReportCommand.h"

#include <string>
#include <vector>

#include "engine/core/ScriptCommands.h"
#include "engine/ui/UiReport.h"
#include "engine/util/DeveloperMode.h"

void RegisterUiReportCommand() {
    if (!DeveloperMode::IsOn()) return;
    ScriptCommands::Register(
        "ui-report",
        [](const std::vector<std::string>&) {
            for (const std::string& line : UiReport::ToJsonLines(UiReport::Measure())) ScriptCommands::Print(line);
            return ScriptCommands::Result::Ok();
        },
        "ui-report");
}
