// Cost of a label whose text changes every frame (a counting score): laid out at its size, laid
// out with best fit where it must shrink, and the outline's picture grown from a label's glyphs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessGame.h"

namespace {

// range(0): 0 at its size, 1 with best fit in a rect a third too narrow for the full size.
void BM_LabelChangingText(benchmark::State& state) {
    HeadlessGame game;
    Renderer::Install(std::make_unique<NullRenderer>(Vec2{1125, 2436}));
    Engine::GetSharedInstance().SetScreenSize({1125, 2436});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Label", canvas);
    auto* rect = object->AddComponent<RectTransform>();
    auto* label = object->AddComponent<Text>();
    label->SetFont("Fonts/NotoSans-Bold");
    label->SetFontSize(64);
    label->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    label->SetText("Coins 1,000,000");
    rect->SetSizeDelta({label->GetPreferredWidth() * (state.range(0) ? 0.67f : 1.5f), 100});
    label->SetBestFit(state.range(0) != 0);
    int value = 1000000;
    std::string text;
    for (auto _ : state) {
        text = "Coins " + std::to_string(value++);
        label->SetText(text);
        label->Refresh();
        benchmark::DoNotOptimize(label->GetAppliedFontSize());
    }
    state.counters["appliedSize"] = label->GetAppliedFontSize();
    Renderer::Install(nullptr);
}
BENCHMARK(BM_LabelChangingText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 600 x 100 pixel label's coverage (vertical strokes) grown by range(0) pixels.
void BM_MakeOutline(benchmark::State& state) {
    constexpr int width = 600, height = 100;
    std::vector<uint32_t> glyphs(width * height, 0);
    for (int y = 20; y < 80; ++y)
        for (int x = 0; x < width; ++x)
            if (x % 24 < 8) glyphs[static_cast<size_t>(y * width + x)] = 0xFF000000u;
    std::vector<uint32_t> out;
    const int radius = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Text::MakeOutline(glyphs, width, height, radius, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MakeOutline)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
