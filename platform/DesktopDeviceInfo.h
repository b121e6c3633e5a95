#pragma once
// Device facts for desktop builds: the OS from uname, the system language from the locale
// environment (LC_ALL, then LC_MESSAGES, then LANG), a random 128-bit id kept in "device_id" in
// the data folder, links opened with xdg-open (http, https and mailto only; never a shell).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/IDeviceInfo.h"

class DesktopDeviceInfo : public IDeviceInfo {
public:
    // Hands an accepted link to the desktop; true when it was handed over.
    using UrlLauncher = std::function<bool(const std::string& url)>;

    static constexpr const char* kDeviceIdFileName = "device_id";

    // dataFolder empty: DataFolder::Get() at first use; appVersion empty: the build's version;
    // launcher empty: xdg-open.
    explicit DesktopDeviceInfo(std::filesystem::path dataFolder = {}, std::string appVersion = {},
                               UrlLauncher launcher = {});

    PlatformKind GetPlatform() const override { return PlatformKind::Other; }
    SystemLanguage GetSystemLanguage() const override { return _systemLanguage; }
    std::string GetDeviceUniqueIdentifier() const override;
    std::string GetOperatingSystem() const override { return _operatingSystem; }
    std::string GetDeviceModel() const override { return _deviceModel; }
    std::string GetDeviceName() const override { return _deviceName; }
    std::string GetAppVersion() const override { return _appVersion; }
    bool OpenUrl(const std::string& url) override;
    void RequestStoreReview() override;

    // "ko_KR.UTF-8" -> Korean, "zh_TW" -> ChineseTraditional, "C" -> Unknown, ...
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    // True for http://, https:// and mailto: links (scheme in any case) without control characters.
    static bool IsOpenableUrl(std::string_view url);
    // Starts "xdg-open url" detached from the game (no shell); true when the process started.
    static bool LaunchWithXdgOpen(const std::string& url);

private:
    std::filesystem::path _dataFolder;
    std::string _appVersion;
    UrlLauncher _launcher;
    SystemLanguage _systemLanguage = SystemLanguage::Unknown;
    std::string _operatingSystem;
    std::string _deviceModel;
    std::string _deviceName;
    mutable std::string _deviceId;  // read or made on first use
};
