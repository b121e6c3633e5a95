#pragma once
// Facts about the device and the few things the game asks of the operating system.
#include <string>

#include "platform/PlatformKind.h"
#include "platform/SystemLanguage.h"

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    virtual PlatformKind GetPlatform() const = 0;
    virtual SystemLanguage GetSystemLanguage() const = 0;       // the device's setting
    virtual std::string GetDeviceUniqueIdentifier() const = 0;  // stable for this install
    virtual std::string GetOperatingSystem() const = 0;         // e.g. "Linux 6.1.0-18-amd64 x86_64"
    virtual std::string GetDeviceModel() const = 0;
    virtual std::string GetDeviceName() const = 0;
    virtual std::string GetAppVersion() const = 0;  // e.g. "0.1.0"
    // Opens a web address (http://, https://) or a mail link (mailto:) outside the game;
    // false when the link is refused or could not be handed over.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Asks the system for its in-app store review prompt (does nothing where there is none).
    virtual void RequestStoreReview() = 0;
};
