/*
 * Turns queued input events into state that can be polled for one frame. The queue functions only
 * append, so the held flags, pressed flags and pointer position do not change until BeginFrame
 * takes the queue and replays it in order. The state is static and so shared by all callers; Reset
 * drops it together with events still waiting.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <iterator>

void Input::QueueEvent(const InputEvent& e) { _queue.push_back(e); }

void Input::QueuePointer(InputEvent::Type type, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    _queue.push_back(e);
}

void Input::QueueKey(Key key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    _queue.push_back(e);
    e.type = InputEvent::Type::KeyUp;
    _queue.push_back(e);
}

bool Input::IsKeyHeld(Key key) { return _keyHeld[static_cast<int>(key)]; }
bool Input::WasKeyPressed(Key key) { return _keyPressed[static_cast<int>(key)]; }

const std::vector<InputEvent>& Input::BeginFrame() {
    _frameEvents.clear();
    // The swap leaves the emptied list as the new queue, so events queued from here on wait for
    // the next call. The returned reference shows this batch until then or until Reset.
    std::swap(_frameEvents, _queue);
    _wasPointerPressed = false;
    _wasPointerReleased = false;
    // Pressed flags last one frame, while held flags carry over until a KeyUp.
    std::fill(std::begin(_keyPressed), std::end(_keyPressed), false);
    for (auto& e : _frameEvents) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                _pointerPosition = e.position;
                _isPointerHeld = true;
                _wasPointerPressed = true;
                break;
            case InputEvent::Type::PointerMove: _pointerPosition = e.position; break;
            case InputEvent::Type::PointerUp:
                _pointerPosition = e.position;
                _isPointerHeld = false;
                _wasPointerReleased = true;
                break;
            case InputEvent::Type::KeyDown:
                _keyHeld[static_cast<int>(e.key)] = true;
                _keyPressed[static_cast<int>(e.key)] = true;
                break;
            // Leaves the pressed flag set, so a press and release in one batch still counts as
            // pressed.
            case InputEvent::Type::KeyUp: _keyHeld[static_cast<int>(e.key)] = false; break;
            // Pause, Resume and Quit change no state here but stay in the returned list.
            default: break;
        }
    }
    return _frameEvents;
}

void Input::Reset() {
    _queue.clear();
    _frameEvents.clear();
    _isPointerHeld = _wasPointerPressed = _wasPointerReleased = false;
    std::fill(std::begin(_keyPressed), std::end(_keyPressed), false);
    std::fill(std::begin(_keyHeld), std::end(_keyHeld), false);
    _pointerPosition = {};
}
