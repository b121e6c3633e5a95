#include "app/AppPlatform.h"

#include <memory>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Window.h"
#include "engine/util/Log.h"

namespace AppPlatform {

std::unique_ptr<Window> OpenWindow(const CommandLine&) { return Window::CreateWeb("#canvas"); }

std::unique_ptr<AudioBackend> CreateAudio() {
    // STAND-IN until sound plays on Web Audio: the null backend tracks what would play.
    Log::Info("AUDIO: no sound in this web build yet");
    return std::make_unique<NullAudioBackend>();
}

void CloseWindow(const Window&) {}

void Quit() {}

bool IsFramePacedByHost() { return true; }

}  // namespace AppPlatform
