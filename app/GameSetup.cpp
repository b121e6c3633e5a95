#include "app/GameSetup.h"

#include "app/App.h"
#include "app/UiReportCommand.h"
#include "board/BoardScriptCommands.h"
#include "board/Constants.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiReport.h"
#include "engine/util/DeveloperMode.h"
#include "engine/util/Log.h"
#include "playscreen/PlayScreenScriptCommands.h"
#include "services/GameManager.h"
#include "services/TesselAudioManager.h"
#include "startup/CISceneUIController.h"

namespace {
constexpr const char* kStartUpScene = "CIScene";

// The start-up scene's duties for a run that skips it.
void DoStartUpDuties() {
    CISceneUIController::PrepareGame();
    GameManager::GetSharedInstance();
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.LoadData();
    if (DeveloperMode::IsOn() && App::GetOptions()._isNoTutorial) data._playerStat._isTutorialClear = true;
    if (!TesselAudioManager::_sharedInstance)
        if (GameObject* prefab = Resources::LoadPrefab("Prefabs/TesselAudioManager")) GameObject::Instantiate(prefab);
    if (auto* audio = TesselAudioManager::_sharedInstance) {
        audio->SetBgmMute(audio->IsBgmMute());
        audio->SetSfxMute(audio->IsSfxMute());
    }
}
}  // namespace

bool QuillbyGameSetup() {
    // Deployment values the game reads through its tunables table.
    Constants::_leaderboardId = Settings::GetString("LeaderboardId");
    if (!RideManager::Init()) {
        const std::string& reason = RideManager::GetSharedInstance().GetLoadError();
        Log::Error("APP: the game cannot start: " + reason);
        return false;
    }
    RegisterBoardScriptCommands();
    RegisterPlayScreenScriptCommands();
    RegisterUiReportCommand();
    Canvas::SetSafeAreaInsets(App::GetOptions()._safeAreaTop * UiReport::kUnitsPerPoint,
                              App::GetOptions()._safeAreaBottom * UiReport::kUnitsPerPoint);
    if (App::GetStartScene() != kStartUpScene) DoStartUpDuties();
    return true;
}
