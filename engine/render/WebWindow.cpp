#include "engine/render/WebWindow.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/io/WebStorageSync.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteSizePolicy.h"
#include "engine/render/WebGlRenderer.h"
#include "engine/util/Log.h"

namespace {
WebWindow* gWindow = nullptr;  // the one page canvas, for the page's lifecycle events

// clang-format off
// The insets of CSS env(safe-area-inset-*) in CSS pixels: top, right, bottom, left.
EM_JS(void, quillby_read_safe_area, (double* out), {
    var probe = document.getElementById('quillby-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'quillby-safe-area';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var sides = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
    for (var i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = parseFloat(style[sides[i]]) || 0;
});

// The view inside the canvas, for the page (tests touch the game where a player would).
EM_JS(void, quillby_note_view, (double x, double y, double w, double h, double ratio), {
    Module.quillbyView = {x: x, y: y, w: w, h: h, ratio: ratio};
});

// pagehide: the page is going away (a reload, a closed tab, another address) or into the
// back-forward cache; pageshow brings a cached page back. (beforeunload is not used: a page
// that stays after it would stay paused.)
EM_JS(void, quillby_listen_page_closing, (), {
    window.addEventListener('pagehide', function() {
        if (Module['_quillby_web_page_closing']) Module['_quillby_web_page_closing'](1);
    });
    window.addEventListener('pageshow', function(e) {
        if (e.persisted && Module['_quillby_web_page_closing']) Module['_quillby_web_page_closing'](0);
    });
});
// clang-format on

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void* userData) {
    auto* window = static_cast<WebWindow*>(userData);
    window->OnTouchEvent(eventType, e);
    return EM_TRUE;  // no emulated mouse events after touches, no scrolling or zoom
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* userData) {
    static_cast<WebWindow*>(userData)->OnMouseEvent(eventType, e);
    return EM_TRUE;
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* e, void*) {
    const Key key = WebWindow::TranslateKey(e->key);
    if (key == Key::None) return EM_FALSE;  // the browser's own keys keep working
    if (e->repeat) return EM_TRUE;
    InputEvent ie;
    ie.type = eventType == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    ie.key = key;
    Input::QueueEvent(ie);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    static_cast<WebWindow*>(userData)->OnPause(e->hidden != 0);
    return EM_FALSE;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quillby_web_page_closing(int isHidden) {
    if (gWindow) gWindow->OnPause(isHidden != 0);
}

std::unique_ptr<Window> Window::CreateWeb(const std::string& canvasSelector) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size(canvasSelector.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("WINDOW: the page has no canvas \"" + canvasSelector + "\"");
        return nullptr;
    }
    return std::make_unique<WebWindow>(canvasSelector);
}

WebWindow::WebWindow(std::string canvasSelector) : _canvasSelector(std::move(canvasSelector)) {
    gWindow = this;
    SetCallbacks(true);
    quillby_listen_page_closing();
    FollowCanvasSize();
    Log::Info("WINDOW: canvas " + std::to_string(_canvasWidth) + "x" + std::to_string(_canvasHeight) + " pixels at " +
              std::to_string(emscripten_get_device_pixel_ratio()) + " pixels per CSS pixel");
}

// The page's events reach this window while isOn; off, every callback is taken back.
void WebWindow::SetCallbacks(bool isOn) {
    const char* canvas = _canvasSelector.c_str();
    void* self = isOn ? this : nullptr;
    emscripten_set_touchstart_callback(canvas, self, EM_FALSE, isOn ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, self, EM_FALSE, isOn ? OnTouch : nullptr);
    emscripten_set_touchend_callback(canvas, self, EM_FALSE, isOn ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, self, EM_FALSE, isOn ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(canvas, self, EM_FALSE, isOn ? OnMouse : nullptr);
    // Moves and releases are followed outside the canvas too, so a drag that leaves it ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, isOn ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, isOn ? OnMouse : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, isOn ? OnKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, isOn ? OnKey : nullptr);
    emscripten_set_visibilitychange_callback(self, EM_FALSE, isOn ? OnVisibility : nullptr);
}

WebWindow::~WebWindow() {
    SetCallbacks(false);
    if (gWindow == this) gWindow = nullptr;
}

bool WebWindow::PumpEvents() {
    // Events arrive through the callbacks between frames; here only the canvas size is followed.
    FollowCanvasSize();
    return true;
}

std::unique_ptr<Renderer> WebWindow::CreateRenderer() {
    if (auto renderer = WebGlRenderer::Create(_canvasSelector)) return renderer;
    // Without WebGL (a browser that refuses a context) the game still runs: the null renderer lays
    // it out at the view's size and draws nothing, and the log has said why.
    auto renderer = std::make_unique<NullRenderer>(Vec2{_viewRect.w, _viewRect.h});
    _nullRenderer = renderer.get();
    return renderer;
}

Rect WebWindow::FitView(int width, int height) { return SpriteSizePolicy::FitView(width, height); }

void WebWindow::FollowCanvasSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(_canvasSelector.c_str(), &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (w == _canvasWidth && h == _canvasHeight && cssW == _cssWidth && cssH == _cssHeight) return;
    _cssWidth = cssW;
    _cssHeight = cssH;
    _canvasWidth = w;
    _canvasHeight = h;
    emscripten_set_canvas_element_size(_canvasSelector.c_str(), w, h);
    _viewRect = FitView(w, h);
    if (_nullRenderer) _nullRenderer->SetOutputSize({_viewRect.w, _viewRect.h});
    quillby_note_view(_viewRect.x, _viewRect.y, _viewRect.w, _viewRect.h, ratio);
    // The insets count from the canvas edges; the letterbox bars already cover part of them.
    double css[4] = {};
    quillby_read_safe_area(css);
    const float barX = _viewRect.x, barY = _viewRect.y;
    auto inset = [&](double cssInset, float bar) { return std::max(0.0f, static_cast<float>(cssInset * ratio) - bar); };
    Engine::GetSharedInstance().SetSafeAreaInsets(
        {inset(css[0], barY), inset(css[1], barX), inset(css[2], barY), inset(css[3], barX)});
}

Vec2 WebWindow::ToScreen(double cssX, double cssY) const {
    const double sx = _cssWidth > 0 ? _canvasWidth / _cssWidth : 1;
    const double sy = _cssHeight > 0 ? _canvasHeight / _cssHeight : 1;
    return {static_cast<float>(cssX * sx) - _viewRect.x, _viewRect.h - (static_cast<float>(cssY * sy) - _viewRect.y)};
}

void WebWindow::OnPointer(InputEvent::Type type, double cssX, double cssY) {
    InputEvent ie;
    ie.type = type;
    ie.position = ToScreen(cssX, cssY);
    Input::QueueEvent(ie);
}

void WebWindow::OnTouchEvent(int eventType, const EmscriptenTouchEvent* e) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (_touchId >= 0) continue;  // a second finger: ignored
            _touchId = t.identifier;
            OnPointer(InputEvent::Type::PointerDown, t.targetX, t.targetY);
        } else if (t.identifier == _touchId) {
            if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                OnPointer(InputEvent::Type::PointerMove, t.targetX, t.targetY);
            } else {
                OnPointer(InputEvent::Type::PointerUp, t.targetX, t.targetY);
                _touchId = -1;
            }
        }
    }
}

void WebWindow::OnMouseEvent(int eventType, const EmscriptenMouseEvent* e) {
    if (_touchId >= 0) return;  // the touch is the pointer
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e->button != 0) return;
        _isMouseDown = true;
        OnPointer(InputEvent::Type::PointerDown, e->targetX, e->targetY);
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (e->button != 0 || !_isMouseDown) return;
        _isMouseDown = false;
        OnPointer(InputEvent::Type::PointerUp, e->targetX, e->targetY);
    } else {
        OnPointer(InputEvent::Type::PointerMove, e->targetX, e->targetY);
    }
}

void WebWindow::OnPause(bool isPaused) {
    if (isPaused == _isPaused) return;
    _isPaused = isPaused;
    Log::Info(isPaused ? "WINDOW: the page is hidden; the game pauses and saves"
                       : "WINDOW: the page is shown; the game resumes");
    if (isPaused) {
        // At once: a hidden tab runs no frame that would take a queued event. Page events come
        // between frames, never inside one.
        Engine::GetSharedInstance().SetApplicationPaused(true);
        WebStorageSync::Request();
    } else {
        InputEvent ie;
        ie.type = InputEvent::Type::Resume;
        Input::QueueEvent(ie);
    }
}

Key WebWindow::TranslateKey(const std::string& name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
        if (c == ' ') return Key::Space;
        return Key::None;
    }
    if (name.size() >= 2 && name[0] == 'F' && name.size() <= 3) {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    static const std::pair<const char*, Key> kNames[] = {
        {"Escape", Key::Escape},  {"Enter", Key::Return},     {"Tab", Key::Tab},    {"Backspace", Key::Backspace},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
        {"GoBack", Key::Back},    {"BrowserBack", Key::Back},
    };
    for (const auto& [text, key] : kNames)
        if (name == text) return key;
    return Key::None;
}
