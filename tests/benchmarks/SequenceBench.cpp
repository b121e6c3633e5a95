// Frame cost of many running sequences and tweens.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "tests/support/HeadlessGame.h"

namespace {
struct Host : Component {
    QUILLBY_COMPONENT(Host)
};

// The counter is held by reference, so it must outlive every resume. A 0.05 s wait spans about
// three frames of 1/60 s, and sequences started together wake together, so busy frames alternate
// with frames that only wait.
Sequence Ticker(int& counter) {
    for (;;) {
        ++counter;
        co_await Wait(0.05f);
    }
}

void BM_Frame1000Sequences(benchmark::State& state) {
    HeadlessGame game;
    int counter = 0;
    for (int i = 0; i < 1000; ++i) {
        auto* host = GameObject::Create("Host")->AddComponent<Host>();
        host->StartSequence(Ticker(counter));
    }
    for (auto _ : state) Engine::GetSharedInstance().Step(1.0f / 60);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Frame1000Sequences);

void BM_Frame1000Tweens(benchmark::State& state) {
    HeadlessGame game;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(GameObject::Create("Tweened"));
    int frame = 0;
    for (auto _ : state) {
        // Restart the tweens every 60 frames so a constant thousand are running.
        if (frame++ % 60 == 0) {
            state.PauseTiming();
            for (auto* o : objects) Tween::MoveLocal(o, {static_cast<float>(frame % 7), 1, 0}, 2.0f, "easeOutBack");
            state.ResumeTiming();
        }
        Engine::GetSharedInstance().Step(1.0f / 60);
    }
}
BENCHMARK(BM_Frame1000Tweens);
}  // namespace
