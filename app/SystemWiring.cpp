#include "app/SystemWiring.h"

#include "app/PlatformPump.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "playscreen/PlayScreenBoardListener.h"
#include "playscreen/PlayScreenHudListener.h"

bool WireSystems(SystemWiring wiring) {
    Renderer::Install(std::move(wiring._renderer));
    Engine::GetSharedInstance().SetScreenSize(Renderer::Get()->GetOutputSize());
    AudioBackend::Install(std::move(wiring._audio));
    bool isOpen = Preferences::GetSharedInstance().Open(wiring._preferencesFile);
    if (!isOpen) Log::Error("APP: preferences stay in memory this run: " + wiring._preferencesFile);
    Engine::GetSharedInstance().AddSystem(&PlatformPump::GetSharedInstance(), -50);
    Engine::GetSharedInstance().AddSystem(&AudioSystem::GetSharedInstance(), AudioSystem::kOrder);
    Engine::GetSharedInstance().AddSystem(&RenderSystem::GetSharedInstance(), 1000);
    if (wiring._installServices) wiring._installServices();
    // The board and the other screens tell the play screen what happened through these listeners.
    PlayScreenBoardListener::Install();
    PlayScreenHudListener::Install();
    return isOpen;
}
