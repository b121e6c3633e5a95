#pragma once
// Which SDL render driver the window asks for. On a Linux machine without a GPU device node (a
// server, a container, a virtual X display) the only OpenGL is a software rasterizer, which for
// this 2D game costs about three times the CPU and twice the memory of SDL's own software
// renderer; there the software renderer is chosen, and SDL is told not to load OpenGL for the
// window either. QUILLBY_RENDER_DRIVER names a driver explicitly ("opengl", "software", ...).
#include <string>

struct RendererChoice {
    std::string _driver;       // empty: SDL's default
    bool _isSoftware = false;  // SDL's software renderer, no OpenGL loaded at all
};

namespace RendererChoicePolicy {

// The choice for an explicit driver name (may be empty) and whether the machine has a GPU.
RendererChoice Choose(const std::string& requestedDriver, bool hasGpuDevice);
// True where hardware rendering may exist: not Linux, or a Linux with a DRM or vendor GPU node.
bool HasGpuDevice();
// Reads QUILLBY_RENDER_DRIVER and the machine, logs the choice once, and sets the SDL hints it
// needs; call before the window is created.
RendererChoice ApplyForThisMachine();

}  // namespace RendererChoicePolicy
