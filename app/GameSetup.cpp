#include "app/GameSetup.h"

#include <cstdio>

#include "board/BoardScriptCommands.h"
#include "board/Constants.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "platform/PlatformServices.h"
#include "playscreen/PlayScreenBoardListener.h"
#include "services/AdNetworkManager.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"
#include "engine/util/Log.h"

bool QuillbyGameSetup() {
    // Deployment values the game reads through its tunables table.
    Constants::_leaderboardId = Settings::GetString("LeaderboardId");
    Constants::_gameDataServerUrl = Settings::GetString("GameDataServerUrl");
    Constants::_gameDataServerAppKey = Settings::GetString("GameDataAppKey");
    if (!RideManager::Init()) {
        const std::string& reason = RideManager::GetSharedInstance().GetLoadError();
        Log::Error("APP: the game cannot start: " + reason);
        return false;
    }
    // Until the start-up scene exists, its first duties are done here: the stored record is
    // loaded and the sound cue player is created with the player's stored mutes.
    GameDataManager::GetSharedInstance().LoadData();
    if (!TesselAudioManager::_sharedInstance)
        if (GameObject* prefab = Resources::LoadPrefab("Prefabs/TesselAudioManager")) GameObject::Instantiate(prefab);
    if (auto* audio = TesselAudioManager::_sharedInstance) {
        audio->SetBgmMute(audio->IsBgmMute());
        audio->SetSfxMute(audio->IsSfxMute());
    }
    // The ad service starts early, so a first interstitial is loaded by the time one is due.
    AdNetworkManager::GetSharedInstance();
    LocalizationManager::GetSharedInstance().LoadStartLanguage(
        static_cast<int>(PlatformServices::GetDeviceInfo().GetSystemLanguage()));
    RegisterBoardScriptCommands();
    // The board tells the play screen what happened through this listener.
    PlayScreenBoardListener::Install();
    return true;
}
