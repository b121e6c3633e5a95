// CPU per frame of the play screen: "GameScene" as the game loads it (shipped catalogue, a
// record past the first-play tutorial, the cue player), after the start-up animations have
// settled: idle, headless with the null renderer; and idle and in play in a window of the game's
// size with SDL's software renderer (under Xvfb when a display is set, as scripts/bench.sh runs
// it), in summer and in winter (falling snow), the CPU of every thread of the process counted,
// no frame capture. In play a turn is swiped every half second when the board takes input, in a
// fixed order of directions.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cstdlib>

#include "board/Direction.h"
#include "board/PlaySceneManager.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlRenderer.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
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
    for (auto _ : state) Engine::GetSharedInstance().Step(HeadlessGame::kFrameTime);
    state.counters["sprites"] = RenderSystem::GetSharedInstance().GetLastSpriteCount();
    if (auto* null = dynamic_cast<NullRenderer*>(Renderer::Get()))
        state.counters["drawCalls"] = static_cast<double>(null->GetLastFrame().size());
    state.counters["errors"] = static_cast<double>(game.GetLog().GetErrors().size());
}
BENCHMARK(BM_FrameIdlePlayScreen)->Unit(benchmark::kMicrosecond);

// The game's window on a 1280 x 1024 desktop: nine tenths of its height, the reference aspect.
constexpr int kWindowHeight = 1024 * 9 / 10, kWindowWidth = kWindowHeight * 1125 / 2436;

enum class Season { Summer, Winter };

void PlayScreenInWindow(benchmark::State& state, bool isInPlay, Season season) {
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 0);
    HeadlessGame game;
    // Winter dresses the park in snow, with falling snow over it.
    const int month = season == Season::Winter ? 1 : 6;
    Clock::SetFixedUtcTicks(DateTime::FromParts(2026, month, 15, 12, 0, 0, DateTime::Kind::Utc).GetTicks());
    RendererChoicePolicy::ApplyForThisMachine();  // as the game does: no OpenGL behind the window
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_SHOWN);
    auto renderer = window ? SdlRenderer::Create(window, "software") : nullptr;
    if (!renderer) {
        state.SkipWithError("no SDL software renderer");
    } else {
        state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + " " + renderer->GetDriverName());
        Engine::GetSharedInstance().SetScreenSize(renderer->GetOutputSize());
        Renderer::Install(std::move(renderer));
        if (!LoadPlayScreen()) {
            state.SkipWithError("GameScene did not load");
        } else {
            game.StepSeconds(3);
            constexpr std::array<Direction, 6> kOrder = {Direction::Upper, Direction::Left,  Direction::Lower,
                                                         Direction::Right, Direction::Lower, Direction::Left};
            size_t next = 0;
            int64_t turns = 0, frame = 0;
            for (auto _ : state) {
                PlaySceneManager* scene = PlaySceneManager::_sharedInstance;
                // A swipe about twice a second, as a player plays.
                if (isInPlay && ++frame % 30 == 0 && scene && scene->GetIsInputEnable()) {
                    scene->ProcessSwipe(kOrder[next++ % kOrder.size()]);
                    ++turns;
                }
                Engine::GetSharedInstance().Step(HeadlessGame::kFrameTime);
            }
            const Renderer::CopyCounts copies = Renderer::Get()->GetCopyCounts();
            state.counters["turns"] = static_cast<double>(turns);
            state.counters["scaledCopies%"] =
                copies._copies ? 100.0 * static_cast<double>(copies._scaled) / static_cast<double>(copies._copies) : 0;
            state.counters["errors"] = static_cast<double>(game.GetLog().GetErrors().size());
        }
    }
    Engine::GetSharedInstance().Reset();  // drop the scene's textures while the renderer is alive
    Renderer::Install(nullptr);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
void BM_FramePlayScreenSoftware_Idle(benchmark::State& state, Season season) {
    PlayScreenInWindow(state, false, season);
}
void BM_FramePlayScreenSoftware_Play(benchmark::State& state, Season season) {
    PlayScreenInWindow(state, true, season);
}
BENCHMARK_CAPTURE(BM_FramePlayScreenSoftware_Idle, summer, Season::Summer)
    ->Iterations(1200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FramePlayScreenSoftware_Idle, winter, Season::Winter)
    ->Iterations(1200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FramePlayScreenSoftware_Play, summer, Season::Summer)
    ->Iterations(1800)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FramePlayScreenSoftware_Play, winter, Season::Winter)
    ->Iterations(1800)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
