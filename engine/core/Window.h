#pragma once
// The app window and its event pump behind one small interface (an SDL backend; none when
// headless). Events arrive as engine input events with pointer positions in game-view pixels
// (the letterboxed view, origin bottom left, y up).
#include <memory>
#include <string>

#include "engine/util/Math.h"

class Renderer;

class Window {
public:
    virtual ~Window() = default;
    // A portrait, resizable, DPI-aware window; null (logged) when no video is available.
    static std::unique_ptr<Window> CreateSdl(const std::string& title, int width, int height);

    // Moves pending window events into the engine input queue; false once the window closes.
    virtual bool PumpEvents() = 0;
    // The renderer drawing into this window.
    virtual std::unique_ptr<Renderer> CreateRenderer() = 0;
    // The letterboxed game view inside the window, in output pixels (top-left origin).
    virtual Rect GetViewRect() const = 0;
};
