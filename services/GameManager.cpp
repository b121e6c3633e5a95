#include "services/GameManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/util/Log.h"
#include "platform/PlatformServices.h"
#include "services/AdNetworkManager.h"
#include "services/Statlark.h"

QUILLBY_REGISTER_COMPONENT(GameManager)

void GameManager::Awake() {
    // The start-up scene may be loaded again: only the first manager lives on.
    if (!ClaimKeptSharedInstance("GAMEMANAGER")) return;
    ActivateAppEventLog();
    AdNetworkManager::GetSharedInstance();
    Statlark::GetSharedInstance().SetAppKey(Settings::GetString(Statlark::kAppKeySetting));
    PlatformServices::GetPushService().Subscribe(
        [](const std::string& token) { Log::Info("Received Registration Token: " + token); },
        [](const PushMessage& message) { Log::Info("Received a new message from: " + message.from); });
}

void GameManager::OnDestroy() { ReleaseSharedInstance(); }

void GameManager::OnApplicationPause(bool isPaused) {
    if (!isPaused && _sharedInstance == this) ActivateAppEventLog();
}

void GameManager::ActivateAppEventLog() {
    IAppEventLog& log = PlatformServices::GetAppEventLog();
    if (log.IsInitialized()) log.ActivateApp();
    else log.Init([] { PlatformServices::GetAppEventLog().ActivateApp(); });
}
