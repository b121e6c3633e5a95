#pragma once
// Position, scale and value tweens over a duration with a named easing curve and a completion
// callback. Every tween is bound to an object: destroying or deactivating it ends the tween
// without calling its completion.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/util/Easing.h"
#include "engine/util/Math.h"

class GameObject;

// Chainable settings of a started tween: Tween::MoveLocal(o, p, 0.3f).SetEase("easeOutBack").OnComplete(f).
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : _id(id) {}
    TweenHandle& SetEase(std::string_view easeName);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void(float)> callback);  // eased progress 0..1
    bool IsRunning() const;
    void Kill();  // ends it without its completion
    uint64_t GetId() const { return _id; }
    bool IsValid() const { return _id != 0; }

private:
    uint64_t _id = 0;
};

class Tween {
public:
    static TweenHandle MoveLocal(GameObject* target, Vec3 to, float duration, std::string_view ease = "linear");
    static TweenHandle MoveWorld(GameObject* target, Vec3 to, float duration, std::string_view ease = "linear");
    static TweenHandle Scale(GameObject* target, Vec3 to, float duration, std::string_view ease = "linear");
    // Calls onValue with the eased value between from and to every frame.
    static TweenHandle Value(GameObject* owner, float from, float to, float duration,
                             std::function<void(float)> onValue, std::string_view ease = "linear");

    static void KillAll(GameObject* target);  // ends every tween bound to the object
    static void UpdateAll(float dt);          // engine frame step
    static size_t GetCount();
    static void Clear();
};
