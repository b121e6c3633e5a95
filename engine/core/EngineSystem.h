#pragma once
// A per-frame service of the engine (UI events, animation, audio, rendering), called in the
// fixed frame order: input, component Update, sequences, tweens, animation, audio, render.
#include <vector>

#include "engine/core/Input.h"

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput(const std::vector<InputEvent>& /*events*/) {}  // before Update
    virtual void OnPreUpdate() {}                                       // after input (HTTP poll, async loads)
    virtual void OnAnimate(float /*dt*/) {}                             // after tweens
    virtual void OnAudio() {}
    virtual void OnRender() {}
    virtual void OnSceneLoaded() {}
    virtual void OnEngineReset() {}  // drop per-run state (tests reset the engine between cases)
    // Late in the reset, once the scenes' objects, sequences and tweens are gone (what they may
    // have started on their way out is dropped too).
    virtual void OnEngineResetDone() {}
};
