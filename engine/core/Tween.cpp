/*
 * Runs position, scale and value animations from one shared list that is stepped by UpdateAll. A
 * starter appends an entry and returns a handle holding only its id, because entries move when the
 * list grows; the handle's setters look the entry up again and do nothing once it has ended. A
 * step waits out the delay, captures the start, applies the eased value and then runs the
 * callbacks. Killing a tween only marks it dead, and marked entries are erased after the walk, so
 * indexes hold while callbacks start or end tweens.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace {
enum class TweenKind { MoveLocal, MoveWorld, Scale, Value };

struct TweenData {
    uint64_t id = 0;
    TweenKind kind = TweenKind::Value;
    GameObject* target = nullptr;
    Vec3 from, to;
    float fromValue = 0, toValue = 0;
    float duration = 0, delay = 0, elapsed = 0;
    bool isStarted = false, isDead = false;
    EaseFunction ease = nullptr;
    std::function<void(float)> onValue, onUpdate;
    std::function<void()> onComplete;
};

struct TweenState {
    std::vector<TweenData> tweens;
    uint64_t nextId = 1;
    bool isUpdating = false;  // UpdateAll walks the list: removal only marks entries dead
};
TweenState& S() {
    static TweenState s;
    return s;
}
// Dead entries are skipped, so a handle counts as finished as soon as its tween is marked, before
// the entry is erased. Ids start at 1, so a default handle with id 0 finds nothing.
TweenData* FindTween(uint64_t id) {
    for (auto& t : S().tweens)
        if (t.id == id && !t.isDead) return &t;
    return nullptr;
}
TweenHandle Add(TweenData data, std::string_view ease) {
    data.id = S().nextId++;
    data.ease = Easing::Get(ease);
    S().tweens.push_back(std::move(data));
    return TweenHandle(S().tweens.back().id);
}
TweenHandle AddVector(TweenKind kind, GameObject* target, Vec3 to, float duration, std::string_view ease) {
    TweenData d;
    d.kind = kind;
    d.target = target;
    d.to = to;
    d.duration = duration;
    return Add(std::move(d), ease);
}
// Calls a callback held by tweens[i]. Callbacks may start tweens, which grows the list and moves its
// entries, so the callback runs from a local: moved there rather than copied, which would allocate
// every frame, and moved back afterwards unless the call gave the tween another.
template <class... Args>
void CallStored(size_t i, std::function<void(Args...)> TweenData::*slot, Args... args) {
    auto& list = S().tweens;
    uint64_t id = list[i].id;
    std::function<void(Args...)> f = std::move(list[i].*slot);
    list[i].*slot = nullptr;
    f(args...);
    if (i < list.size() && list[i].id == id && !(list[i].*slot)) list[i].*slot = std::move(f);
}
Vec3 Current(const TweenData& t) {
    switch (t.kind) {
        case TweenKind::MoveLocal: return t.target->GetLocalPosition();
        case TweenKind::MoveWorld: return t.target->GetWorldPosition();
        case TweenKind::Scale: return t.target->GetLocalScale();
        default: return {};
    }
}
}  // namespace

TweenHandle& TweenHandle::SetEase(std::string_view easeName) {
    if (auto* t = FindTween(_id)) t->ease = Easing::Get(easeName);
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = FindTween(_id)) t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* t = FindTween(_id)) t->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> callback) {
    if (auto* t = FindTween(_id)) t->onUpdate = std::move(callback);
    return *this;
}
bool TweenHandle::IsRunning() const { return FindTween(_id) != nullptr; }
void TweenHandle::Kill() {
    if (auto* t = FindTween(_id)) t->isDead = true;
}

TweenHandle Tween::MoveLocal(GameObject* target, Vec3 to, float duration, std::string_view ease) {
    return AddVector(TweenKind::MoveLocal, target, to, duration, ease);
}
TweenHandle Tween::MoveWorld(GameObject* target, Vec3 to, float duration, std::string_view ease) {
    return AddVector(TweenKind::MoveWorld, target, to, duration, ease);
}
TweenHandle Tween::Scale(GameObject* target, Vec3 to, float duration, std::string_view ease) {
    return AddVector(TweenKind::Scale, target, to, duration, ease);
}
TweenHandle Tween::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onValue,
                         std::string_view ease) {
    TweenData d;
    d.kind = TweenKind::Value;
    d.target = owner;
    d.fromValue = from;
    d.toValue = to;
    d.duration = duration;
    d.onValue = std::move(onValue);
    return Add(std::move(d), ease);
}

void Tween::KillAll(GameObject* target) {
    for (auto& t : S().tweens)
        if (t.target == target) t.isDead = true;
}

void Tween::UpdateAll(float dt) {
    auto& list = S().tweens;
    S().isUpdating = true;
    // Index loop: callbacks may start tweens, which append to the list.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].isDead) continue;
        list[i].elapsed += dt;
        if (list[i].elapsed < list[i].delay) continue;
        // The start is read when the delay has passed, not when the tween was created, so a
        // delayed tween sets off from wherever the object is by then. Value tweens keep the start
        // they were given.
        if (!list[i].isStarted) {
            list[i].isStarted = true;
            if (list[i].kind != TweenKind::Value) list[i].from = Current(list[i]);
        }
        auto& t = list[i];
        // With a delay of 0.5 and a duration of 2, an elapsed time of 1.5 gives (1.5 - 0.5) / 2 =
        // 0.5. A duration of zero or less finishes in the first step past the delay, without
        // dividing.
        float raw = t.duration <= 0 ? 1.0f : std::min(1.0f, (t.elapsed - t.delay) / t.duration);
        // The last step uses exactly 1, whatever the curve would return there.
        float k = raw >= 1.0f ? 1.0f : t.ease(raw);
        switch (t.kind) {
            case TweenKind::MoveLocal: t.target->SetLocalPosition(Vec3::Lerp(t.from, t.to, k)); break;
            case TweenKind::MoveWorld: t.target->SetWorldPosition(Vec3::Lerp(t.from, t.to, k)); break;
            case TweenKind::Scale: t.target->SetLocalScale(Vec3::Lerp(t.from, t.to, k)); break;
            case TweenKind::Value: break;
        }
        bool done = raw >= 1.0f;
        // Marked before the callbacks run, so inside them the handle already reports that it is
        // not running, and setters called on it have no effect.
        if (done) t.isDead = true;
        // From here on the entry is reached by index: a callback may grow the list and leave the
        // reference above dangling.
        if (list[i].kind == TweenKind::Value && list[i].onValue)
            CallStored(i, &TweenData::onValue, list[i].fromValue + (list[i].toValue - list[i].fromValue) * k);
        if (list[i].onUpdate) CallStored(i, &TweenData::onUpdate, k);
        if (done && list[i].onComplete) {
            // Moved to a local for the same reason, and not put back because completion runs once.
            auto f = std::move(list[i].onComplete);
            f();
        }
    }
    S().isUpdating = false;
    std::erase_if(list, [](const TweenData& t) { return t.isDead; });
}

size_t Tween::GetCount() {
    size_t n = 0;
    for (auto& t : S().tweens)
        if (!t.isDead) ++n;
    return n;
}

void Tween::Clear() {
    auto& s = S();
    if (!s.isUpdating) {
        s.tweens.clear();
        return;
    }
    // UpdateAll still indexes the list after the callback that led here returns, so the entries
    // stay in place and it erases them at the end of its walk.
    for (auto& t : s.tweens) t.isDead = true;
}
