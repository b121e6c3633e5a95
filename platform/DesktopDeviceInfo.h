#pragma once
// Device facts for desktop builds: the OS from uname, the system language (LC_ALL or LC_MESSAGES
// when set, else the first known language of SDL_GetPreferredLocales, else LANG), a random
// 128-bit id kept in "device_id" in the data folder, links opened through SDL_OpenURL (http, https
// and mailto only; never through a shell).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IDeviceInfo.h"

class DesktopDeviceInfo : public IDeviceInfo {
public:
    // Hands an accepted link to the desktop; true when it was handed over.
    using UrlLauncher = std::function<bool(const std::string& url)>;

    static constexpr const char* kDeviceIdFileName = "device_id";

    // dataFolder empty: DataFolder::Get() at first use; appVersion empty: the build's version;
    // launcher empty: LaunchWithSystem.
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
    // Hands the link to the system through SDL_OpenURL (on Linux xdg-open, started without a
    // shell); true when it was handed over (a missing opener on Linux is not seen here).
    static bool LaunchWithSystem(const std::string& url);
    // The system's preferred locales in order ("ko_KR", "zh_TW", "en"); empty when none is known.
    static std::vector<std::string> GetPreferredLocales();
    // The first locale of the list that names a language of the table; Unknown when none does.
    static SystemLanguage LanguageFromLocaleList(const std::vector<std::string>& localeList);
    // The device's language by the rules above, read once at construction.
    static SystemLanguage FindSystemLanguage();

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
