#include "app/AppPlatform.h"

#include <memory>

#include "engine/audio/WebAudioBackend.h"
#include "engine/core/Window.h"

namespace AppPlatform {

std::unique_ptr<Window> OpenWindow(const CommandLine&) { return Window::CreateWeb("#canvas"); }

std::unique_ptr<AudioBackend> CreateAudio() { return WebAudioBackend::Create(); }

void CloseWindow(const Window&) {}

void Quit() {}

bool IsFramePacedByHost() { return true; }

}  // namespace AppPlatform
