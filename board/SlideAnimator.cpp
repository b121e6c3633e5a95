#include "board/SlideAnimator.h"

#include <algorithm>

#include "board/RideController.h"
#include "engine/core/GameObject.h"
#include "engine/util/Easing.h"

namespace {
// Waits compare accumulated frame times with their deadline.
constexpr float kTimeTolerance = 1e-6f;
}  // namespace

SlideAnimator::Entry& SlideAnimator::EntryFor(RideController* ride) {
    const int slot = ride->GetSlideSlot();
    if (slot >= 0 && static_cast<size_t>(slot) < _entryList.size() &&
        _entryList[static_cast<size_t>(slot)]._ride == ride)
        return _entryList[static_cast<size_t>(slot)];
    ride->SetSlideSlot(static_cast<int>(_entryList.size()));
    Entry& entry = _entryList.emplace_back();
    entry._ride = ride;
    return entry;
}

int SlideAnimator::FindSlot(const RideController* ride) const {
    const int slot = ride->GetSlideSlot();
    return slot >= 0 && static_cast<size_t>(slot) < _entryList.size() &&
                   _entryList[static_cast<size_t>(slot)]._ride == ride
               ? slot
               : -1;
}

void SlideAnimator::RemoveAt(size_t index) {
    _entryList[index]._ride->SetSlideSlot(-1);
    _entryList[index] = _entryList.back();
    _entryList.pop_back();
    if (index < _entryList.size()) _entryList[index]._ride->SetSlideSlot(static_cast<int>(index));
}

void SlideAnimator::StartSlide(RideController* ride, Vec3 to, bool isMerged) {
    Entry& entry = EntryFor(ride);
    // Starting from the current position lets a slide restarted halfway go on without a jump.
    entry._from = ride->GetGameObject()->GetLocalPosition();
    entry._to = to;
    entry._time = 0;
    entry._popTime = 0;
    entry._isSliding = true;
    entry._isMerged = isMerged;
    entry._isPopping = false;
}

void SlideAnimator::StartPop(RideController* ride) {
    Entry& entry = EntryFor(ride);
    // Dropping the slide also drops its pending ApplyTier call.
    entry._isSliding = false;
    entry._isMerged = false;
    entry._isPopping = true;
    entry._popTime = 0;
}

void SlideAnimator::Stop(RideController* ride) {
    if (const int slot = FindSlot(ride); slot >= 0) RemoveAt(static_cast<size_t>(slot));
}

bool SlideAnimator::IsAnimating(const RideController* ride) const { return FindSlot(ride) >= 0; }

void SlideAnimator::Advance(float dt, bool& isMergeShown) {
    static const EaseFunction easeOut = Easing::Get("easeOutQuad");
    static const EaseFunction easeIn = Easing::Get("easeInQuad");
    constexpr float slideTime = kSlideTime;
    constexpr float popTime = kPopTime;
    constexpr float popScale = kPopScale;
    isMergeShown = false;
    for (size_t k = 0; k < _entryList.size();) {
        Entry& entry = _entryList[k];
        GameObject* object = entry._ride->GetGameObject();
        if (entry._isSliding) {
            entry._time += dt;
            const float t = std::min(1.0f, entry._time / slideTime);
            object->SetLocalPosition(t >= 1.0f ? entry._to : Vec3::Lerp(entry._from, entry._to, t));
            if (entry._time + kTimeTolerance >= kShowTierDelay) {
                object->SetLocalPosition(entry._to);
                entry._ride->ApplyTier();
                entry._isSliding = false;
                if (entry._isMerged) {
                    isMergeShown = true;
                    entry._isPopping = true;
                    entry._popTime = 0;
                }
            }
        }
        if (entry._isPopping) {
            // The scale-up counts the frame it starts in, as a tween started then would.
            entry._popTime += dt;
            const float p = entry._popTime;
            if (p + kTimeTolerance < popTime) {
                const float s = 1 + (popScale - 1) * easeOut(p / popTime);
                object->SetLocalScale({s, s, s});
            } else if (p + kTimeTolerance < 2 * popTime) {
                const float u = std::max(0.0f, (p - popTime) / popTime);
                const float s = popScale + (1 - popScale) * easeIn(u);
                object->SetLocalScale({s, s, s});
            } else {
                object->SetLocalScale(Vec3::One());
                entry._isPopping = false;
            }
        }
        if (!entry._isSliding && !entry._isPopping) {
            RemoveAt(k);
        } else {
            ++k;
        }
    }
}
