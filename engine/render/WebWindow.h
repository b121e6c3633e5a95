#pragma once
// The web window backend: the page's canvas, sized to its CSS box times the device pixel ratio
// (checked every frame, so rotation and resizing follow), with the letterboxed portrait view
// inside it as on the desktop. Input through emscripten's html5 callbacks: the first touch is
// the pointer (later fingers are ignored until it lifts), the mouse drives it where there is no
// touch, keys (arrows, letters, digits, Return, Space, Tab, Backspace) are read, and Escape is
// the back key. Lifecycle: the tab hidden, or the page hidden as it unloads (pagehide), pauses the game
// at once (it saves, as going to the background does; no frame runs in a hidden tab) and copies
// the data folder to browser storage; the tab shown again resumes. The safe-area insets
// (CSS env(safe-area-inset-*)) are handed to the engine in screen pixels.
#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Window.h"

class NullRenderer;

class WebWindow : public Window {
public:
    explicit WebWindow(std::string canvasSelector);
    ~WebWindow() override;

    bool PumpEvents() override;
    std::unique_ptr<Renderer> CreateRenderer() override;
    Rect GetViewRect() const override { return _viewRect; }
    WindowPlacement GetPlacement() const override { return {0, 0, _canvasWidth, _canvasHeight}; }

    // A key name of KeyboardEvent.key ("ArrowLeft", "a", "Enter", "Escape") as the engine's key.
    static Key TranslateKey(const std::string& name);
    // The letterboxed portrait view (1125 x 2436) inside an output of that size, centred.
    static Rect FitView(int width, int height);
    // Called by the page's callbacks (internal).
    void OnTouchEvent(int eventType, const struct EmscriptenTouchEvent* e);
    void OnMouseEvent(int eventType, const struct EmscriptenMouseEvent* e);
    void OnPause(bool isPaused);

private:
    void FollowCanvasSize();
    void SetCallbacks(bool isOn);
    Vec2 ToScreen(double cssX, double cssY) const;
    void OnPointer(InputEvent::Type type, double cssX, double cssY);

    std::string _canvasSelector;
    int _canvasWidth = 0, _canvasHeight = 0;  // device pixels
    double _cssWidth = 0, _cssHeight = 0;
    Rect _viewRect;
    NullRenderer* _nullRenderer = nullptr;  // owned by the engine's Renderer slot
    long _touchId = -1;                     // the touch that is the pointer; -1: none
    bool _isMouseDown = false;
    bool _isPaused = false;
};
