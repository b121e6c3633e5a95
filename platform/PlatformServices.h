#pragma once
// The installed implementation of each outside service. Get returns the installed one, or
// installs the desktop implementation on first use; Install replaces it (the app on a phone
// port, tests with fakes; nullptr goes back to the desktop default). All on the main thread,
// never from inside a service's own callback.
#include <memory>

#include "platform/IAdService.h"
#include "platform/IAppEventLog.h"
#include "platform/IDeviceInfo.h"
#include "platform/IGameServices.h"
#include "platform/IPushService.h"

class PlatformServices {
public:
    static IGameServices& GetGameServices();
    static IAdService& GetAdService();
    static IPushService& GetPushService();
    static IAppEventLog& GetAppEventLog();
    static IDeviceInfo& GetDeviceInfo();

    static void InstallGameServices(std::unique_ptr<IGameServices> services);
    static void InstallAdService(std::unique_ptr<IAdService> service);
    static void InstallPushService(std::unique_ptr<IPushService> service);
    static void InstallAppEventLog(std::unique_ptr<IAppEventLog> log);
    static void InstallDeviceInfo(std::unique_ptr<IDeviceInfo> info);

    // Lets every installed service advance and deliver its answers and events; the app calls
    // this once per frame on the main thread, before components update. deltaTime in seconds
    // (real time: a house video counts down while the game is slowed).
    static void Update(float deltaTime);
    // Drops every installed service; the next Get installs the desktop defaults again.
    static void UninstallAll();
};
