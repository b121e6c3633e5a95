#include "platform/DesktopDeviceInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/util/Log.h"
#include "platform/DataFolder.h"
#include "platform/FileStore.h"
#include "platform/LanguageTable.h"
#include "platform/RandomId.h"

#ifndef QUILLBY_VERSION
// Used when the build defines no version; a non-empty version passed to the constructor wins over
// either.
#define QUILLBY_VERSION "0.0.0"
#endif

namespace {
constexpr size_t kDeviceIdLength = 32;  // 128 bits as hex

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

bool IsDeviceId(std::string_view text) {
    return text.size() == kDeviceIdLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A link as it may appear in a log line: control characters shown as '?', long links cut.
std::string Printable(std::string_view url) {
    std::string text(url.substr(0, 200));
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (url.size() > 200) text += "...";
    return text;
}
}  // namespace

DesktopDeviceInfo::DesktopDeviceInfo(std::filesystem::path dataFolder, std::string appVersion, UrlLauncher launcher)
    : _dataFolder(std::move(dataFolder)),
      _appVersion(appVersion.empty() ? std::string(QUILLBY_VERSION) : std::move(appVersion)),
      _launcher(launcher ? std::move(launcher) : UrlLauncher(&DesktopDeviceInfo::LaunchWithSystem)),
      _systemLanguage(FindSystemLanguage()) {
    utsname names{};
    std::string machine;
    if (uname(&names) == 0) {
        machine = names.machine;
        _operatingSystem = std::string(names.sysname) + " " + names.release + " " + names.machine;
        _deviceName = names.nodename;
    } else {
        _operatingSystem = "Unknown";
    }
    if (_deviceName.empty()) _deviceName = "Desktop";
    std::optional<std::string> product = FileStore::Read("/sys/devices/virtual/dmi/id/product_name");
    _deviceModel = product ? Trim(*product) : std::string();
    if (_deviceModel.empty()) _deviceModel = machine.empty() ? "PC" : "PC " + machine;
}

SystemLanguage DesktopDeviceInfo::LanguageFromLocale(std::string_view locale) {
    std::string text = Lower(locale);
    // "zh_TW.UTF-8" splits into "zh" and "_tw.utf-8"; a bare "en" has no cut and is taken whole.
    size_t cut = text.find_first_of("_-.@");
    std::string language = text.substr(0, cut);
    std::string rest = cut == std::string::npos ? std::string() : text.substr(cut);
    if (language == "zh") {
        // The script is searched for anywhere but the region only directly after the language, so
        // a script wins over a region: "zh-Hans-HK" is simplified.
        if (rest.find("hant") != std::string::npos || rest.starts_with("_tw") || rest.starts_with("_hk") ||
            rest.starts_with("_mo") || rest.starts_with("-tw") || rest.starts_with("-hk") || rest.starts_with("-mo"))
            return SystemLanguage::ChineseTraditional;
        if (rest.find("hans") != std::string::npos || rest.starts_with("_cn") || rest.starts_with("_sg") ||
            rest.starts_with("-cn") || rest.starts_with("-sg"))
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    return LanguageTable::FindByLocaleCode(language);
}

std::string DesktopDeviceInfo::GetDeviceUniqueIdentifier() const {
    if (!_deviceId.empty()) return _deviceId;
    std::filesystem::path path = (_dataFolder.empty() ? DataFolder::Get() : _dataFolder) / kDeviceIdFileName;
    std::error_code code;
    // A missing file is a normal first run and gets a new id quietly. A file that exists but
    // cannot be read or holds something else is moved aside before it is replaced.
    if (std::filesystem::exists(path, code)) {
        std::optional<std::string> text = FileStore::Read(path);
        std::string id = text ? Lower(Trim(*text)) : std::string();
        // Case and surrounding space are forgiven, which also takes care of the newline written
        // below.
        if (IsDeviceId(id)) return _deviceId = id;
        std::filesystem::path aside = FileStore::SetAside(path);
        Log::Error("DeviceInfo: damaged device id file \"" + path.string() + "\"" +
                   (aside.empty() ? std::string() : "; kept as \"" + aside.string() + "\"") + "; making a new id");
    }
    _deviceId = RandomId::Hex(static_cast<int>(kDeviceIdLength / 2));
    std::string error;
    // The id is already in memory, so a failed write still gives the same id for the rest of this
    // run.
    if (!FileStore::WriteAtomically(path, _deviceId + "\n", &error))
        Log::Error("DeviceInfo: cannot store the device id (it will change next run): " + error);
    return _deviceId;
}

bool DesktopDeviceInfo::IsOpenableUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    std::string lower = Lower(url.substr(0, 8));
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (lower.starts_with(scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool DesktopDeviceInfo::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("DeviceInfo: refused to open \"" + Printable(url) + "\" (only http, https and mailto links)");
        return false;
    }
    if (!_launcher(url)) {
        Log::Error("DeviceInfo: cannot open \"" + Printable(url) + "\"");
        return false;
    }
    return true;
}

void DesktopDeviceInfo::RequestStoreReview() { Log::Info("DeviceInfo: no store review prompt on this platform"); }

SystemLanguage DesktopDeviceInfo::LanguageFromLocaleList(const std::vector<std::string>& localeList) {
    for (const std::string& locale : localeList)
        if (SystemLanguage language = LanguageFromLocale(locale); language != SystemLanguage::Unknown) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage DesktopDeviceInfo::FindSystemLanguage() {
    // LC_ALL and LC_MESSAGES override the system's list on a desktop (SDL reads only LANGUAGE and
    // LANG there); phones have no such variables and answer through SDL alone.
    for (const char* name : {"LC_ALL", "LC_MESSAGES"})
        if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
    if (SystemLanguage language = LanguageFromLocaleList(GetPreferredLocales()); language != SystemLanguage::Unknown)
        return language;
    const char* lang = std::getenv("LANG");
    return LanguageFromLocale(lang ? lang : "");
}
