// Frame cost of a park-sized scene: 300 world sprites (ground, tiles, rides, visitors) and 40 UI
// labels, with the null renderer and with the SDL renderer in an offscreen window (software and
// the default driver).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "tests/support/HeadlessGame.h"

namespace {

const char* const kPictures[] = {"Sprites/Board/Ground_0", "Sprites/Board/Tile_0", "Sprites/Board/Flowers_0",
                                 "Sprites/Fx/Fx_Coin", "Sprites/Board/Wall_m_0"};

// Builds the scene into the active scene of the current engine. Returns the label template
// holder (kept alive for the run).
std::unique_ptr<GameObject> BuildScene(int spriteCount, int labelCount) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(8);
    for (int i = 0; i < spriteCount; ++i) {
        GameObject* object = GameObject::Create("Sprite" + std::to_string(i));
        // A diamond-ish spread over the view, most sprites on screen.
        float x = static_cast<float>(i % 15) * 0.6f - 4.2f, y = static_cast<float>(i / 15) * 0.7f - 7;
        object->SetLocalPosition({x, y, static_cast<float>(i % 9)});
        object->SetLocalScale({0.6f, 0.6f, 1});
        auto* sr = object->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Get(kPictures[i % 5]));
        sr->SetSortingOrder(i % 3);
    }
    if (labelCount == 0) return nullptr;
    Canvas::Install();  // UI canvases draw as an overlay of the render system
    nlohmann::json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
        {"children", nlohmann::json::array()},
    };
    for (int i = 0; i < labelCount; ++i) {
        canvas["children"].push_back({
            {"name", "Label" + std::to_string(i)},
            {"position", {static_cast<float>(i % 4) * 250 - 375, static_cast<float>(i / 4) * 200 - 900, 0}},
            {"components",
             {{{"type", "RectTransform"}, {"size", {240, 80}}},
              {{"type", "Text"},
               {"text", "Population " + std::to_string(1000 + i * 37)},
               {"font", "Fonts/NotoSans-Bold"},
               {"fontSize", 40}}}},
        });
    }
    LoadContext ctx("RenderBench");
    std::unique_ptr<GameObject> labels = SceneLoader::BuildObject(canvas, ctx);
    GameObject::Instantiate(labels.get());
    return labels;
}

void RunFrames(benchmark::State& state, int spriteCount, int labelCount) {
    std::unique_ptr<GameObject> labels = BuildScene(spriteCount, labelCount);
    for (int i = 0; i < 3; ++i) Engine::GetSharedInstance().Step(1.0f / 60);  // rasterize and render labels once
    for (auto _ : state) Engine::GetSharedInstance().Step(1.0f / 60);
    state.counters["sprites"] = RenderSystem::GetSharedInstance().GetLastSpriteCount();
    if (auto* null = dynamic_cast<NullRenderer*>(Renderer::Get()))
        state.counters["drawCalls"] = static_cast<double>(null->GetLastFrame().size());
}

void BM_FrameNullRenderer(benchmark::State& state) {
    HeadlessGame game;
    RunFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_FrameNullRenderer)->Args({300, 0})->Args({300, 40})->Unit(benchmark::kMicrosecond);

void BM_FrameSdlRenderer(benchmark::State& state, const char* driver) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    HeadlessGame game;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 562, 1218, SDL_WINDOW_HIDDEN);
    auto renderer = window ? SdlRenderer::Create(window, driver) : nullptr;
    if (!renderer) {
        state.SkipWithError("no SDL renderer");
    } else {
        state.SetLabel(renderer->GetDriverName());
        Engine::GetSharedInstance().SetScreenSize(renderer->GetOutputSize());
        Renderer::Install(std::move(renderer));
        RunFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    }
    Engine::GetSharedInstance().Reset();  // drop labels' textures while the renderer is alive
    Renderer::Install(nullptr);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK_CAPTURE(BM_FrameSdlRenderer, software, "software")
    ->Args({300, 0})
    ->Args({300, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSdlRenderer, default, "")
    ->Args({0, 0})
    ->Args({300, 0})
    ->Args({300, 40})
    ->Unit(benchmark::kMillisecond);

}  // namespace
