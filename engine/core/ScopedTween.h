#pragma once
// A tween that ends with the scope holding it: a sequence that starts a tween and waits for it
// keeps it in a ScopedTween, so that stopping the sequence midway also stops the tween instead of
// leaving it to run on alone.
//
//   ScopedTween slide(Tween::Value(owner, from, to, seconds, onValue, "easeInOutQuad"));
//   co_await WaitUntil([&slide] { return !slide.IsRunning(); });
#include "engine/core/Tween.h"

class ScopedTween {
public:
    explicit ScopedTween(TweenHandle handle) : _handle(handle) {}
    ~ScopedTween() { _handle.Kill(); }
    ScopedTween(const ScopedTween&) = delete;
    ScopedTween& operator=(const ScopedTween&) = delete;

    bool IsRunning() const { return _handle.IsRunning(); }
    TweenHandle& Get() { return _handle; }

private:
    TweenHandle _handle;
};
