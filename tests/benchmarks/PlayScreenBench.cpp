// CPU per frame of the idle play screen: "GameScene" as the game loads it (shipped catalogue, a
// record past the first-play tutorial, the cue player), headless with the null renderer, after
// the start-up animations have settled.
#include <benchmark/benchmark.h>

#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/HeadlessGame.h"

namespace {

bool LoadPlayScreen() {
    if (!RideManager::GetSharedInstance().LoadFromResource(RideManager::kRideDataPath)) return false;
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.CreateFirstRunPlayerStatistics();
    // Past the first-play and the in-play tutorials: the play tab stays in view.
    PlayerStatistics& record = data._playerStat;
    record._isTutorialClear = record._isSkillTutorial = record._isGatchTutorial = record._isBoostTutorial = true;
    if (GameObject* audio = Resources::LoadPrefab("Prefabs/TesselAudioManager")) GameObject::Instantiate(audio);
    return SceneManager::LoadScene("GameScene");
}

void BM_FrameIdlePlayScreen(benchmark::State& state) {
    HeadlessGame game;
    if (!LoadPlayScreen()) {
        state.SkipWithError("GameScene did not load");
        return;
    }
    game.StepSeconds(3);  // the start-up tweens and the first rides' animations end
    for (auto _ : state) Engine::Get().Step(HeadlessGame::kFrameTime);
    state.counters["sprites"] = RenderSystem::Get().GetLastSpriteCount();
    if (auto* null = dynamic_cast<NullRenderer*>(Renderer::Get()))
        state.counters["drawCalls"] = static_cast<double>(null->GetLastFrame().size());
    state.counters["errors"] = static_cast<double>(game.GetLog().GetErrors().size());
}
BENCHMARK(BM_FrameIdlePlayScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
