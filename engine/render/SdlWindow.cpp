#include "engine/render/SdlWindow.h"

#include "engine/core/Input.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlRenderer.h"
#include "engine/util/Log.h"

namespace {
bool InitVideo() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("WINDOW: no video: ") + SDL_GetError());
        return false;
    }
    return true;
}

// True when at least a 100 x 60 corner of the rectangle lies on some display, so the window's
// title bar can be reached.
bool IsOnSomeDisplay(const SDL_Rect& rect) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, overlap;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        if (SDL_IntersectRect(&rect, &bounds, &overlap) && overlap.w >= 100 && overlap.h >= 60) return true;
    }
    return false;
}
}  // namespace

bool Window::GetDesktopArea(WindowPlacement& area) {
    if (!InitVideo()) return false;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return false;
    area = {bounds.x, bounds.y, bounds.w, bounds.h};
    return true;
}

std::unique_ptr<Window> Window::CreateSdl(const std::string& title, int width, int height,
                                          const WindowPlacement* placement) {
    if (!InitVideo()) return nullptr;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (placement) {
        const SDL_Rect rect{placement->x, placement->y, placement->width, placement->height};
        if (IsOnSomeDisplay(rect)) {
            x = placement->x;
            y = placement->y;
        } else {
            Log::Info("WINDOW: the last window place is off every display; the window opens centred");
        }
    }
    // The render driver is chosen before the window exists: a software choice keeps SDL from
    // loading OpenGL for the window's framebuffer too.
    const RendererChoice choice = RendererChoicePolicy::ApplyForThisMachine();
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("WINDOW: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 200, 300);
    auto sdlWindow = std::make_unique<SdlWindow>(window);
    sdlWindow->_renderDriver = choice._driver;
    return sdlWindow;
}

SdlWindow::SdlWindow(SDL_Window* window) : _window(window) { NotePlacement(); }

void SdlWindow::NotePlacement() {
    // A maximized or minimized window keeps the place it had before, to come back to it.
    if (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    SDL_GetWindowPosition(_window, &_placement.x, &_placement.y);
    SDL_GetWindowSize(_window, &_placement.width, &_placement.height);
}

SdlWindow::~SdlWindow() {
    if (_window) SDL_DestroyWindow(_window);
}

std::unique_ptr<Renderer> SdlWindow::CreateRenderer() {
    auto renderer = SdlRenderer::Create(_window, _renderDriver, false);
    _renderer = renderer.get();
    return renderer;
}

Rect SdlWindow::GetViewRect() const { return _renderer ? _renderer->GetViewRect() : Rect{}; }

Vec2 SdlWindow::ToScreen(int x, int y) const {
    if (_renderer) return _renderer->WindowToScreenPoint({static_cast<float>(x), static_cast<float>(y)});
    // SDL counts y downwards and the engine upwards, so y is flipped: in a window 800 points high,
    // y = 100 becomes 700.
    int h = 0;
    SDL_GetWindowSize(_window, nullptr, &h);
    return {static_cast<float>(x), static_cast<float>(h - y)};
}

// Letters, digits and function keys map by offset, so SDLK_c becomes Key::A + 2. This needs the
// matching runs in Key to stay contiguous and in the same order as SDL's. Unmapped keys give
// Key::None, which PumpEvents drops.
Key SdlWindow::TranslateKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::None;
    }
}

bool SdlWindow::PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        InputEvent ie;
        switch (e.type) {
            case SDL_QUIT:
                ie.type = InputEvent::Type::Quit;
                Input::QueueEvent(ie);
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                ie.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
                ie.position = ToScreen(e.button.x, e.button.y);
                Input::QueueEvent(ie);
                break;
            case SDL_MOUSEMOTION:
                ie.type = InputEvent::Type::PointerMove;
                ie.position = ToScreen(e.motion.x, e.motion.y);
                Input::QueueEvent(ie);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                ie.key = TranslateKey(e.key.keysym.sym);
                if (ie.key == Key::None) break;
                ie.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                Input::QueueEvent(ie);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                ie.type = InputEvent::Type::Pause;
                Input::QueueEvent(ie);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                ie.type = InputEvent::Type::Resume;
                Input::QueueEvent(ie);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    NotePlacement();
                // On the desktop, minimizing stands for going to the background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !_isMinimized) {
                    _isMinimized = true;
                    ie.type = InputEvent::Type::Pause;
                    Input::QueueEvent(ie);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && _isMinimized) {
                    _isMinimized = false;
                    ie.type = InputEvent::Type::Resume;
                    Input::QueueEvent(ie);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    ie.type = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? InputEvent::Type::FocusLost
                                                                           : InputEvent::Type::FocusGained;
                    Input::QueueEvent(ie);
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                if (_renderer) _renderer->InvalidateLayer();
                break;
            default: break;
        }
    }
    return open;
}
