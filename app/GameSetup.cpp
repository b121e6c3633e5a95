#include "app/GameSetup.h"

#include <cstdio>

#include "board/BoardScriptCommands.h"
#include "board/Constants.h"
#include "board/RideManager.h"
#include "engine/Settings.h"
#include "engine/Log.h"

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
    RegisterBoardScriptCommands();
    return true;
}
