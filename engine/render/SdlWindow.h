#pragma once
// The SDL window backend: a portrait, resizable, DPI-aware window (drawn at the output's full
// pixel size, so sharp on high-DPI screens) and its event pump; it keeps its last normal
// placement for the next start. Mouse and
// touch drive the one pointer (SDL turns touches into mouse events); Escape and the Android back
// key are the back key; the app going to the background pauses the game.
#include <SDL.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Window.h"

class SdlRenderer;

class SdlWindow : public Window {
public:
    explicit SdlWindow(SDL_Window* window);
    ~SdlWindow() override;

    bool PumpEvents() override;
    std::unique_ptr<Renderer> CreateRenderer() override;
    Rect GetViewRect() const override;
    WindowPlacement GetPlacement() const override { return _placement; }
    SDL_Window* GetSdlWindow() const { return _window; }

    static Key TranslateKey(SDL_Keycode code);

    friend std::unique_ptr<Window> Window::CreateSdl(const std::string&, int, int, const WindowPlacement*);

private:
    Vec2 ToScreen(int x, int y) const;
    void NotePlacement();
    SDL_Window* _window = nullptr;
    SdlRenderer* _renderer = nullptr;  // owned by the engine's Renderer slot
    std::string _renderDriver;         // empty: SDL's default
    bool _isMinimized = false;
    WindowPlacement _placement;
};
