#pragma once
// The app window and its event pump behind one small interface (an SDL backend, the page's canvas
// on the web; none when headless). Events arrive as engine input events with pointer positions in game-view pixels
// (the letterboxed view, origin bottom left, y up).
#include <memory>
#include <string>

#include "engine/util/Math.h"

class Renderer;

// Where a window stands on the desktop and its size, in desktop units (not output pixels).
struct WindowPlacement {
    int x = 0, y = 0;
    int width = 0, height = 0;
};

class Window {
public:
    virtual ~Window() = default;
    // A portrait, resizable, DPI-aware window; null (logged) when no video is available. With a
    // placement it opens there (a placement off every display is moved back onto the first),
    // else centred.
    static std::unique_ptr<Window> CreateSdl(const std::string& title, int width, int height,
                                             const WindowPlacement* placement = nullptr);
    // The page's canvas (a CSS selector, "#canvas") in the web build, drawn at the device's pixel
    // ratio; null (logged) when the page has no such canvas.
    static std::unique_ptr<Window> CreateWeb(const std::string& canvasSelector);
    // The usable desktop area of the first display; false when no video is available.
    static bool GetDesktopArea(WindowPlacement& area);
    // The window's current placement (as last shown, not minimized or maximized).
    virtual WindowPlacement GetPlacement() const = 0;

    // Moves pending window events into the engine input queue; false once the window closes.
    virtual bool PumpEvents() = 0;
    // The renderer drawing into this window.
    virtual std::unique_ptr<Renderer> CreateRenderer() = 0;
    // The letterboxed game view inside the window, in output pixels (top-left origin).
    virtual Rect GetViewRect() const = 0;
};
