#pragma once
// The pictures of a move without a timed sequence per piece: a fixed list (reserved once) of the
// pieces sliding or popping, advanced by the board every frame. A slide moves the piece to its
// tile over kSlideTime (linear) and shows its logical tier and skin at
// kShowTierDelay; a merged piece then pops (scale 1 -> kPopScale over kPopTime, ease-out-quad,
// and back over kPopTime, ease-in-quad). Starting or stopping one costs no allocation.
#include <cstddef>
#include <vector>

#include "engine/util/Math.h"

class RideController;

class SlideAnimator {
public:
    static constexpr float kSlideTime = 0.1f;       // seconds
    static constexpr float kShowTierDelay = 0.15f;  // seconds from the slide's start to the new picture
    static constexpr float kPopTime = 0.05f;        // seconds of each half of the pop
    static constexpr float kPopScale = 1.15f;

    void Reserve(size_t count) { _entryList.reserve(count); }
    // Slides ride from its current local position to `to`; a piece already animated starts over.
    void StartSlide(RideController* ride, Vec3 to, bool isMerged);
    // The pop alone, from now.
    void StartPop(RideController* ride);
    // Ends the piece's slide or pop where it stands.
    void Stop(RideController* ride);
    bool IsAnimating(const RideController* ride) const;
    size_t GetCount() const { return _entryList.size(); }

    // Advances every piece by dt seconds. isMergeShown is set when a merged piece showed its new
    // tier in this step (the board's merge cue).
    void Advance(float dt, bool& isMergeShown);

private:
    struct Entry {
        RideController* _ride = nullptr;
        Vec3 _from, _to;
        float _time = 0;     // seconds since the slide started
        float _popTime = 0;  // seconds since the pop started
        bool _isSliding = false;
        bool _isMerged = false;
        bool _isPopping = false;
    };
    Entry& EntryFor(RideController* ride);
    int FindSlot(const RideController* ride) const;  // -1 when the ride is not in the list
    void RemoveAt(size_t index);

    std::vector<Entry> _entryList;  // each ride knows its place here (RideController::GetSlideSlot)
};
