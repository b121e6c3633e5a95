#pragma once
// Device facts in the web build, from the browser: the language from navigator.languages (the
// first the game knows), the model from the user agent, links opened in a new tab. The install's
// id is kept in the data folder as on the desktop (the page keeps that folder in browser storage).
#include <string>

#include "platform/DesktopDeviceInfo.h"
#include "platform/IDeviceInfo.h"

class WebDeviceInfo : public IDeviceInfo {
public:
    WebDeviceInfo();

    PlatformKind GetPlatform() const override { return PlatformKind::Other; }
    SystemLanguage GetSystemLanguage() const override { return _systemLanguage; }
    std::string GetDeviceUniqueIdentifier() const override { return _store.GetDeviceUniqueIdentifier(); }
    std::string GetOperatingSystem() const override { return _operatingSystem; }
    std::string GetDeviceModel() const override { return _deviceModel; }
    std::string GetDeviceName() const override { return "Browser"; }
    std::string GetAppVersion() const override { return _store.GetAppVersion(); }
    // http, https and mailto links only (as on the desktop), in a new tab.
    bool OpenUrl(const std::string& url) override { return _store.OpenUrl(url); }
    void RequestStoreReview() override { Log("no store review prompt in the browser"); }

    // "Mozilla/5.0 (Linux; Android 13; Pixel 7) ..." -> "Linux; Android 13; Pixel 7"; the whole
    // agent when it has no parentheses, "Browser" when empty.
    static std::string ModelFromUserAgent(const std::string& userAgent);
    // The first of the browser's languages ("th-TH,en-US") that the game has; Unknown when none.
    static SystemLanguage LanguageFromList(const std::string& commaSeparated);

private:
    static void Log(const std::string& line);
    DesktopDeviceInfo _store;  // the device id file and the link check
    SystemLanguage _systemLanguage = SystemLanguage::Unknown;
    std::string _operatingSystem;
    std::string _deviceModel;
};
