// The parts of DesktopDeviceInfo that ask the system, in the browser: the page opens links itself
// (WebDeviceInfo gives its own launcher) and the languages come from the browser.
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "platform/DesktopDeviceInfo.h"

bool DesktopDeviceInfo::LaunchWithSystem(const std::string& /*url*/) {
    Log::Error("DeviceInfo: links open through the page in the browser, not through the system");
    return false;
}

std::vector<std::string> DesktopDeviceInfo::GetPreferredLocales() { return {}; }
