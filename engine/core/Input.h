#pragma once
// Input state for the current frame. Pointer positions are screen pixels with the origin at the
// bottom left and y up; mouse and touch both drive the one pointer. Escape and the Android back
// key are the back key. Backends and tests queue events; the engine applies them at frame start.
#include <cstdint>
#include <vector>

#include "engine/util/Math.h"

enum class Key : int {
    None = 0,
    Escape,
    Back,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Pause,
        Resume,
        Quit,
        FocusLost,
        FocusGained
    };
    Type type = Type::PointerMove;
    Vec2 position;  // screen pixels, y up (pointer events)
    Key key = Key::None;
};

class Input {
public:
    static void QueueEvent(const InputEvent& e);
    static void QueuePointer(InputEvent::Type type, Vec2 position);
    static void QueueKey(Key key);  // a key press and release within one frame

    static Vec2 GetPointerPosition() { return _pointerPosition; }
    static bool IsPointerHeld() { return _isPointerHeld; }
    static bool WasPointerPressed() { return _wasPointerPressed; }    // this frame
    static bool WasPointerReleased() { return _wasPointerReleased; }  // this frame
    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);  // this frame
    static bool WasBackPressed() { return WasKeyPressed(Key::Escape) || WasKeyPressed(Key::Back); }

    // Engine: moves queued events into this frame's state and list.
    static const std::vector<InputEvent>& BeginFrame();
    static void Reset();

private:
    static inline Vec2 _pointerPosition;
    static inline bool _isPointerHeld = false;
    static inline bool _wasPointerPressed = false;
    static inline bool _wasPointerReleased = false;
    static inline bool _keyHeld[static_cast<int>(Key::Count)] = {};
    static inline bool _keyPressed[static_cast<int>(Key::Count)] = {};
    static inline std::vector<InputEvent> _queue;
    static inline std::vector<InputEvent> _frameEvents;
};
