#include "app/AppPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Window.h"
#include "engine/util/JsonDepth.h"
#include "engine/util/Log.h"
#include "platform/DataFolder.h"
#include "platform/FileStore.h"

namespace {
// The window's last place and size, kept in the data folder.
std::filesystem::path WindowPlacementFile() { return DataFolder::Get() / "window.json"; }

constexpr size_t kMaxPlacementBytes = 1024 * 1024;  // the file holds four numbers

std::optional<WindowPlacement> ReadWindowPlacement() {
    std::error_code code;
    if (!std::filesystem::exists(WindowPlacementFile(), code)) return std::nullopt;
    // The game writes this file itself: one it cannot use is moved aside, or no start would get past it.
    std::string parseError;
    const std::optional<std::string> text = FileStore::Read(WindowPlacementFile(), &parseError);
    nlohmann::json doc =
        text && text->size() <= kMaxPlacementBytes ? JsonDepth::Parse(*text, &parseError) : nlohmann::json();
    if (doc.is_discarded() || (text && text->size() > kMaxPlacementBytes)) {
        const std::filesystem::path aside = FileStore::SetAside(WindowPlacementFile());
        Log::Error("APP: \"" + WindowPlacementFile().string() + "\" cannot be read (" +
                   (parseError.empty() ? "too large" : parseError) + ")" +
                   (aside.empty() ? "" : "; kept as \"" + aside.string() + "\"") +
                   "; the window opens at its first size");
        return std::nullopt;
    }
    WindowPlacement p;
    const bool isRead = doc.is_object() && doc.value("x", nlohmann::json()).is_number_integer() &&
                        doc.value("y", nlohmann::json()).is_number_integer() &&
                        doc.value("width", nlohmann::json()).is_number_integer() &&
                        doc.value("height", nlohmann::json()).is_number_integer();
    if (isRead) p = {doc["x"].get<int>(), doc["y"].get<int>(), doc["width"].get<int>(), doc["height"].get<int>()};
    if (!isRead || p.width < 200 || p.height < 300 || p.width > 16384 || p.height > 16384) {
        Log::Info("APP: \"" + WindowPlacementFile().string() + "\" cannot be read; the window opens at its first size");
        return std::nullopt;
    }
    return p;
}

void WriteWindowPlacement(const WindowPlacement& p) {
    if (p.width <= 0 || p.height <= 0) return;
    const nlohmann::json doc = {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}};
    std::ofstream out(WindowPlacementFile(), std::ios::trunc);
    out << doc.dump() << "\n";
    if (!out) Log::Error("APP: the window's place cannot be kept in \"" + WindowPlacementFile().string() + "\"");
}
}  // namespace

namespace AppPlatform {

std::unique_ptr<Window> OpenWindow(const CommandLine& options) {
    // --window sets this run's size; otherwise the last size and place, or a phone-shaped
    // window that fits the desktop.
    std::optional<WindowPlacement> last;
    if (!options._windowWidth) last = ReadWindowPlacement();
    int w = 0, h = 0;
    if (options._windowWidth) {
        w = options._windowWidth;
        h = options._windowHeight;
    } else if (last) {
        w = last->width;
        h = last->height;
    } else {
        WindowPlacement desktop;
        h = Window::GetDesktopArea(desktop) ? std::clamp(desktop.height * 9 / 10, 300, 1218) : 812;
        w = h * 1125 / 2436;
    }
    return Window::CreateSdl("Quillby", w, h, last ? &*last : nullptr);
}

std::unique_ptr<AudioBackend> CreateAudio() { return SdlAudioBackend::Create(); }

void CloseWindow(const Window& window) { WriteWindowPlacement(window.GetPlacement()); }

void Quit() { SDL_Quit(); }

bool IsFramePacedByHost() { return false; }

}  // namespace AppPlatform
