/*
 * Advances the frame clock, clamping each step between zero and the maximum.
 */
#include "engine/core/Time.h"

#include <algorithm>

void Time::BeginFrame(float dt) {
    _deltaTime = std::clamp(dt, 0.0f, _maxDeltaTime);
    _time += _deltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = 0;
    _time = 0;
    _frameCount = 0;
}
