#pragma once
// What the program asks of its target besides the engine's seams: the window it opens, its sound
// backend, what it keeps at exit. One implementation per target: SdlAppPlatform.cpp (desktop
// and phones), WebAppPlatform.cpp (the page).
#include <memory>

#include "app/CommandLine.h"

class AudioBackend;
class Window;

namespace AppPlatform {
// The game's window (the page's canvas on the web), sized from --window or the last run; null,
// with a log line, when none can be opened.
std::unique_ptr<Window> OpenWindow(const CommandLine& options);
// The sound backend for a run with a window.
std::unique_ptr<AudioBackend> CreateAudio();
// Keeps what the next start reads back (the desktop window's place and size).
void CloseWindow(const Window& window);
// Releases the platform library at exit.
void Quit();
// True where the host paces frames (the browser's animation frames), so the loop never sleeps.
bool IsFramePacedByHost();
}  // namespace AppPlatform
