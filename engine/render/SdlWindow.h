#pragma once
// The SDL window backend: a portrait, resizable, DPI-aware window and its event pump. Mouse and
// touch drive the one pointer (SDL turns touches into mouse events); Escape and the Android back
// key are the back key; the app going to the background pauses the game.
#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Window.h"

class SdlRenderer;

class SdlWindow : public Window {
public:
    SdlWindow(SDL_Window* window) : _window(window) {}
    ~SdlWindow() override;

    bool PumpEvents() override;
    std::unique_ptr<Renderer> CreateRenderer() override;
    Rect GetViewRect() const override;
    SDL_Window* GetSdlWindow() const { return _window; }

    static Key TranslateKey(SDL_Keycode code);

private:
    Vec2 ToScreen(int x, int y) const;
    SDL_Window* _window = nullptr;
    SdlRenderer* _renderer = nullptr;  // owned by the engine's Renderer slot
    bool _isMinimized = false;
};
