#include "engine/render/RendererChoice.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/util/Log.h"

namespace RendererChoicePolicy {

RendererChoice Choose(const std::string& requestedDriver, bool hasGpuDevice) {
    RendererChoice choice;
    if (!requestedDriver.empty()) {
        choice._driver = requestedDriver;
        choice._isSoftware = requestedDriver == "software";
        return choice;
    }
    if (!hasGpuDevice) {
        choice._driver = "software";
        choice._isSoftware = true;
    }
    return choice;
}

bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

RendererChoice ApplyForThisMachine() {
    const char* env = SDL_getenv("QUILLBY_RENDER_DRIVER");
    const bool hasGpu = HasGpuDevice();
    RendererChoice choice = Choose(env ? env : "", hasGpu);
    if (choice._isSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (choice._driver.empty()) Log::Info("RENDER: default render driver");
    else
        Log::Info("RENDER: render driver \"" + choice._driver + "\"" +
                  (env      ? " (QUILLBY_RENDER_DRIVER)"
                   : hasGpu ? ""
                            : " (no GPU device on this machine)"));
    return choice;
}

}  // namespace RendererChoicePolicy
