/*
 * Holds each device fact in a plain member that a getter returns and a matching setter overwrites,
 * so a change shows at the next call. Opening a link or asking for a review touches no system: it
 * only adds to a record that the test reads back afterwards.
 */
#pragma once
// Device information for tests: every fact is settable; opened links and review requests are recorded.
#include <string>
#include <vector>

#include "platform/IDeviceInfo.h"

class FakeDeviceInfo : public IDeviceInfo {
public:
    PlatformKind GetPlatform() const override { return _platform; }
    SystemLanguage GetSystemLanguage() const override { return _systemLanguage; }
    // Returned by value, so a caller's earlier copy keeps the old id after the test sets a new
    // one.
    std::string GetDeviceUniqueIdentifier() const override { return _deviceId; }
    std::string GetOperatingSystem() const override { return _operatingSystem; }
    std::string GetDeviceModel() const override { return _deviceModel; }
    std::string GetDeviceName() const override { return _deviceName; }
    std::string GetAppVersion() const override { return _appVersion; }
    bool OpenUrl(const std::string& url) override;
    // No prompt appears; two requests simply make GetStoreReviewCount return 2.
    void RequestStoreReview() override { ++_storeReviewCount; }

    // Script.
    void SetPlatform(PlatformKind platform) { _platform = platform; }
    void SetSystemLanguage(SystemLanguage language) { _systemLanguage = language; }
    void SetDeviceUniqueIdentifier(std::string id) { _deviceId = std::move(id); }
    void SetOperatingSystem(std::string text) { _operatingSystem = std::move(text); }
    void SetDeviceModel(std::string text) { _deviceModel = std::move(text); }
    void SetDeviceName(std::string text) { _deviceName = std::move(text); }
    void SetAppVersion(std::string version) { _appVersion = std::move(version); }
    // What OpenUrl answers (default true).
    void SetOpenUrlAnswer(bool isOpened) { _openUrlAnswer = isOpened; }

    // Record.
    const std::vector<std::string>& GetOpenedUrlList() const { return _openedUrlList; }
    int GetStoreReviewCount() const { return _storeReviewCount; }

private:
    // Until a test scripts another platform, callers see the same kind as on a desktop build.
    PlatformKind _platform = PlatformKind::Other;
    SystemLanguage _systemLanguage = SystemLanguage::English;
    std::string _deviceId = "0123456789abcdef0123456789abcdef";
    std::string _operatingSystem = "FakeOS 1.0";
    std::string _deviceModel = "Fake Model";
    std::string _deviceName = "fake-device";
    std::string _appVersion = "1.0.0";
    bool _openUrlAnswer = true;
    // In call order, repeats included. No method clears it, so a test that needs an empty record
    // starts with a new object.
    std::vector<std::string> _openedUrlList;
    int _storeReviewCount = 0;
};
