#pragma once
// The scene clock. Game time advances by each frame's duration (clamped on hitches); waits and
// tweens read it, never the wall clock.
#include <cstdint>

class Time {
public:
    static float GetDeltaTime() { return _deltaTime; }  // seconds of the current frame
    static double GetTime() { return _time; }           // game seconds since start
    static uint64_t GetFrameCount() { return _frameCount; }
    static float GetMaxDeltaTime() { return _maxDeltaTime; }
    static void SetMaxDeltaTime(float seconds) { _maxDeltaTime = seconds; }

    // Engine only: starts a new frame of dt seconds.
    static void BeginFrame(float dt);
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline double _time = 0;
    static inline uint64_t _frameCount = 0;
    static inline float _maxDeltaTime = 0.1f;
};
