/*
 * Holds one instance of each platform service for the whole program. A getter returns the
 * installed service or, if its slot is empty, creates the desktop one and keeps it. Tests or
 * start-up code can put another implementation in a slot, and Update then drives whichever
 * services exist.
 */
#include "platform/PlatformServices.h"

#include "platform/DesktopAdService.h"
#include "platform/DesktopAppEventLog.h"
#include "platform/DesktopDeviceInfo.h"
#include "platform/DesktopGameServices.h"
#include "platform/DesktopPushService.h"

namespace {
// Each slot owns its service; null means not created yet, or uninstalled.
struct Installed {
    std::unique_ptr<IGameServices> gameServices;
    std::unique_ptr<IAdService> adService;
    std::unique_ptr<IPushService> pushService;
    std::unique_ptr<IAppEventLog> appEventLog;
    std::unique_ptr<IDeviceInfo> deviceInfo;
};
Installed& State() {
    // Built at the first call, so it is ready even when a getter runs during another file's static
    // initialisation.
    static Installed installed;
    return installed;
}
template <typename Interface, typename Desktop>
Interface& GetOrCreate(std::unique_ptr<Interface>& slot) {
    // The desktop type is constructed only when the slot is empty, so installing a service before
    // the first getter call avoids creating it at all.
    if (!slot) slot = std::make_unique<Desktop>();
    return *slot;
}
}  // namespace

IGameServices& PlatformServices::GetGameServices() {
    return GetOrCreate<IGameServices, DesktopGameServices>(State().gameServices);
}
IAdService& PlatformServices::GetAdService() { return GetOrCreate<IAdService, DesktopAdService>(State().adService); }
IPushService& PlatformServices::GetPushService() {
    return GetOrCreate<IPushService, DesktopPushService>(State().pushService);
}
IAppEventLog& PlatformServices::GetAppEventLog() {
    return GetOrCreate<IAppEventLog, DesktopAppEventLog>(State().appEventLog);
}
IDeviceInfo& PlatformServices::GetDeviceInfo() {
    return GetOrCreate<IDeviceInfo, DesktopDeviceInfo>(State().deviceInfo);
}

void PlatformServices::InstallGameServices(std::unique_ptr<IGameServices> services) {
    // The earlier service is destroyed here, so references taken from GetGameServices before this
    // call must not be used again. Installing null empties the slot, and the next getter call
    // creates the desktop service. The other Install methods work alike.
    State().gameServices = std::move(services);
}
void PlatformServices::InstallAdService(std::unique_ptr<IAdService> service) { State().adService = std::move(service); }
void PlatformServices::InstallPushService(std::unique_ptr<IPushService> service) {
    State().pushService = std::move(service);
}
void PlatformServices::InstallAppEventLog(std::unique_ptr<IAppEventLog> log) { State().appEventLog = std::move(log); }
void PlatformServices::InstallDeviceInfo(std::unique_ptr<IDeviceInfo> info) { State().deviceInfo = std::move(info); }

void PlatformServices::Update(float deltaTime) {
    // Only services already in use are advanced; none is created here.
    Installed& installed = State();
    // Each slot is tested when its turn comes: if a game services callback is the first to ask for
    // the ad service, that service is created and advanced in this same pass. Device information
    // has no Update.
    if (installed.gameServices) installed.gameServices->Update(deltaTime);
    if (installed.adService) installed.adService->Update(deltaTime);
    if (installed.pushService) installed.pushService->Update(deltaTime);
    if (installed.appEventLog) installed.appEventLog->Update(deltaTime);
}

// Assigning an empty set destroys all five services and ends every reference to them; later
// getters start afresh with desktop ones.
void PlatformServices::UninstallAll() { State() = Installed{}; }
