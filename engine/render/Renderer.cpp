#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"

namespace {
std::unique_ptr<Renderer>& Installed() {
    static std::unique_ptr<Renderer> renderer;
    return renderer;
}
}  // namespace

Renderer* Renderer::Get() {
    auto& renderer = Installed();
    if (!renderer) renderer = CreateNull(Engine::GetSharedInstance().GetScreenSize());
    return renderer.get();
}

void Renderer::Install(std::unique_ptr<Renderer> renderer) {
    // Null falls back to a fresh null backend on the next Get.
    Installed() = std::move(renderer);
}

std::unique_ptr<Renderer> Renderer::CreateNull(Vec2 outputSize) { return std::make_unique<NullRenderer>(outputSize); }
