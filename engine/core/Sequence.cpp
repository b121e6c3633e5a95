#include "engine/core/Sequence.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace {
// Accumulated float frame times miss exact deadlines by a few ulps.
constexpr double kWaitTolerance = 1e-6;
}  // namespace

void Sequence::promise_type::unhandled_exception() {
    _exception = std::current_exception();
    // A nested failure that passed through untouched keeps the name of the sequence it began in.
    _failedIn = (_childException && _exception == _childException) ? _childFailedIn : _name;
    _childException = nullptr;
}

Sequence::promise_type::~promise_type() {
    // Destroying a parent thus frees the whole chain of nested sequences, one promise after
    // another.
    if (_child) _child.destroy();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (_handle) _handle.destroy();
}

bool Sequence::Step() { return !_handle || StepHandle(_handle); }

bool Sequence::StepHandle(Handle h) {
    if (h.done()) return true;
    auto& p = h.promise();
    if (p._child) {
        if (!StepHandle(p._child)) return false;
        auto& child = p._child.promise();
        if (child._exception) {
            p._childException = child._exception;
            p._childFailedIn = child._failedIn;
        }
        p._child.destroy();
        p._child = {};
    } else {
        using K = promise_type::WaitKind;
        switch (p._waitKind) {
            case K::None: break;
            case K::Frames:
                if (Time::GetFrameCount() < p._resumeFrame) return false;
                break;
            case K::Seconds:
                if (Time::GetFrameCount() < p._resumeFrame || Time::GetTime() + kWaitTolerance < p._deadline)
                    return false;
                break;
            case K::Until:
                if (Time::GetFrameCount() < p._resumeFrame || !p._until()) return false;
                p._until = nullptr;
                break;
        }
    }
    p._waitKind = promise_type::WaitKind::None;
    h.resume();
    return h.done();
}

bool Sequence::NestedAwaiter::await_suspend(Handle parent) {
    // The nested sequence runs at once, as if its body were inline, up to its first wait.
    _parent = parent;
    if (StepHandle(_child)) return false;
    parent.promise()._child = _child;
    _child = {};
    return true;
}

void Sequence::NestedAwaiter::await_resume() {
    std::exception_ptr failure;
    if (_child && _child.promise()._exception) {
        // Ended within its first step.
        failure = _child.promise()._exception;
        if (_parent) _parent.promise()._childFailedIn = _child.promise()._failedIn;
    } else if (_parent && _parent.promise()._childException) {
        failure = _parent.promise()._childException;
    }
    if (!failure) return;
    if (_parent) _parent.promise()._childException = failure;
    std::rethrow_exception(failure);
}

bool Wait::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p._waitKind = Sequence::promise_type::WaitKind::Seconds;
    // Even Wait(0) gives up one frame: when awaited in frame 10, it resumes in frame 11 at the
    // earliest.
    p._resumeFrame = Time::GetFrameCount() + 1;
    p._deadline = Time::GetTime() + _seconds;
    return true;
}

bool NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p._waitKind = Sequence::promise_type::WaitKind::Frames;
    p._resumeFrame = Time::GetFrameCount() + 1;
    return true;
}

bool WaitUntil::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    p._waitKind = Sequence::promise_type::WaitKind::Until;
    p._resumeFrame = Time::GetFrameCount() + 1;
    p._until = std::move(_predicate);
    return true;
}

namespace {
struct Entry {
    uint64_t id;
    Component* owner;
    Sequence::Handle handle;
    bool isDead;
};
struct SchedulerState {
    std::vector<Entry> entries;
    std::vector<Entry> started;  // started while stepping; merged afterwards
    uint64_t nextId = 1;
    int depth = 0;  // > 0 while a sequence body runs
};
SchedulerState& S() {
    static SchedulerState s;
    return s;
}
void MarkDead(Entry& e) { e.isDead = true; }
// A sequence that ended by a throw: one line naming it and its owner, then the owner releases
// what the sequence held.
void ReportFailure(const Entry& e) {
    const Sequence::promise_type& p = e.handle.promise();
    std::string line = std::string("SEQUENCE: \"") + p._name + "\"";
    if (e.owner) {
        line += std::string(" of ") + e.owner->GetTypeName();
        if (const GameObject* object = e.owner->GetGameObject()) line += " on \"" + object->GetPath() + "\"";
    }
    line += " ended by an exception";
    if (p._failedIn && std::string_view(p._failedIn) != p._name) line += std::string(" in \"") + p._failedIn + "\"";
    line += ": " + Log::DescribeException(p._exception);
    Log::Error(line);
    if (e.owner && !e.owner->_isDestroyed) e.owner->OnSequenceFailed();
}
void Collect(std::vector<Entry>& list) {
    for (auto& e : list)
        if (e.isDead && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(list, [](const Entry& e) { return !e.handle; });
}
template <class F>
void ForEachEntry(F&& f) {
    for (auto& e : S().entries) f(e);
    for (auto& e : S().started) f(e);
}
}  // namespace

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence.IsValid()) return {};
    auto& s = S();
    Entry entry{s.nextId++, owner, sequence.Release(), false};
    uint64_t id = entry.id;
    // The first step runs now; the entry is listed first so the body can stop itself.
    s.started.push_back(entry);
    ++s.depth;
    bool finished = Sequence::StepHandle(entry.handle);
    if (finished && entry.handle.promise()._exception) ReportFailure(entry);
    --s.depth;
    if (finished) {
        for (auto& e : s.started)
            if (e.id == id) e.isDead = true;
    }
    if (s.depth == 0) {
        Collect(s.started);
        for (auto& e : s.started) s.entries.push_back(e);
        s.started.clear();
    }
    return SequenceHandle{id};
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (!handle.IsValid()) return;
    ForEachEntry([&](Entry& e) {
        if (e.id == handle._id) MarkDead(e);
    });
    // At depth 0 `started` has already been merged, so sweeping `entries` is enough. Inside a body
    // the mark has to do until the enclosing call sweeps.
    if (S().depth == 0) Collect(S().entries);
}

void SequenceScheduler::StopAll(Component* owner) {
    ForEachEntry([&](Entry& e) {
        if (e.owner == owner) MarkDead(e);
    });
    if (S().depth == 0) Collect(S().entries);
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) {
    bool running = false;
    ForEachEntry([&](Entry& e) {
        if (e.id == handle._id && !e.isDead && e.handle && !e.handle.done()) running = true;
    });
    return running;
}

void SequenceScheduler::StepAll() {
    auto& s = S();
    ++s.depth;
    // Index loop: sequences started during the loop go to `started` and run from next frame.
    for (size_t i = 0; i < s.entries.size(); ++i) {
        if (s.entries[i].isDead) continue;
        auto handle = s.entries[i].handle;
        if (!Sequence::StepHandle(handle)) continue;
        s.entries[i].isDead = true;
        if (handle.promise()._exception) ReportFailure(s.entries[i]);
    }
    --s.depth;
    Collect(s.entries);
    Collect(s.started);
    for (auto& e : s.started) s.entries.push_back(e);
    s.started.clear();
}

// Entries marked dead but not yet swept are left out.
size_t SequenceScheduler::GetCount() {
    size_t n = 0;
    ForEachEntry([&](Entry& e) {
        if (!e.isDead) ++n;
    });
    return n;
}

// Frees everything at once without looking at `depth`, so it must be called from outside a
// sequence body.
void SequenceScheduler::Clear() {
    ForEachEntry([](Entry& e) { MarkDead(e); });
    Collect(S().entries);
    Collect(S().started);
}
