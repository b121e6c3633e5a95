#include "app/GameSetup.h"

#include <cstdio>

#include "board/BoardScriptCommands.h"
#include "board/RideManager.h"
#include "engine/Log.h"

bool QuillbyGameSetup() {
    if (!RideManager::Init()) {
        const std::string& reason = RideManager::GetSharedInstance().GetLoadError();
        Log::Error("APP: the game cannot start: " + reason);
        return false;
    }
    RegisterBoardScriptCommands();
    return true;
}
