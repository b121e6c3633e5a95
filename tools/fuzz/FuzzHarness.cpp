#include "tools/fuzz/FuzzHarness.h"

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

void FuzzHarness::Init() {
    static bool isReady = false;
    if (isReady) return;
    isReady = true;
    // A crash report is what counts; the game's own lines would only slow the run.
    if (!std::getenv("QUILLBY_FUZZ_LOG")) Log::SetEchoToStderr(false);
    Engine::GetSharedInstance().Reset();
    Resources::SetAssetsRoot(Resources::FindAssetsRoot({}));
    constexpr Vec2 kScreen{1125.0f / 2, 2436.0f / 2};
    Renderer::Install(Renderer::CreateNull(kScreen));
    Engine::GetSharedInstance().SetScreenSize(kScreen);
    AudioBackend::Install(std::make_unique<NullAudioBackend>());
    Random::Seed(1);
}
