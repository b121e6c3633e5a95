#pragma once
// Timed sequences as C++20 coroutines:
//     Sequence DelayTutorialOn() { co_await Wait(0.5f); ... }
// started by a component (Component::StartSequence), stoppable by handle, ended when their
// object is deactivated or destroyed. Waits read the scene clock (Time).
//
// A sequence that throws ends there: the exception passes to a sequence awaiting it (as a throw
// from the co_await), and one that leaves the outermost sequence is reported by the scheduler in
// one line naming the sequence and its owner; the owner's OnSequenceFailed then releases what the
// sequence held. The frame goes on, as after a component's Update that throws.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

class Component;

// The name of the function a sequence runs, for log lines; filled in by the compiler.
struct SequenceName {
    explicit SequenceName(const char* text) : _text(text) {}
    const char* _text;
};

class Sequence {
public:
    struct promise_type {
        explicit promise_type(SequenceName name = SequenceName(__builtin_FUNCTION())) : _name(name._text) {}
        const char* _name;                   // the coroutine's function
        std::exception_ptr _exception;       // what ended it, if it threw
        const char* _failedIn = nullptr;     // the (possibly nested) sequence that threw
        std::exception_ptr _childException;  // a nested sequence's throw, rethrown at its co_await
        const char* _childFailedIn = nullptr;
        enum class WaitKind { None, Frames, Seconds, Until };
        WaitKind _waitKind = WaitKind::None;
        uint64_t _resumeFrame = 0;  // earliest frame to resume on
        double _deadline = 0;       // game time for Seconds
        std::function<bool()> _until;
        std::coroutine_handle<promise_type> _child;  // nested sequence being awaited

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool IsValid() const { return static_cast<bool>(_handle); }
    const char* GetName() const { return _handle ? _handle.promise()._name : ""; }
    bool IsDone() const { return !_handle || _handle.done(); }
    // Runs the sequence up to its next wait if that wait is over; true once it has finished.
    bool Step();
    Handle Release() {
        auto h = _handle;
        _handle = {};
        return h;
    }
    static bool StepHandle(Handle h);

    // co_await Other(): runs the nested sequence at once; the caller resumes when it ends.
    struct NestedAwaiter {
        Handle _child;
        Handle _parent;
        bool await_ready() const noexcept { return !_child || _child.done(); }
        bool await_suspend(Handle parent);
        void await_resume();  // rethrows what the nested sequence threw
        ~NestedAwaiter() {
            if (_child) _child.destroy();
        }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

private:
    Handle _handle;
};

// Suspends for a number of seconds of game time (at least one frame).
struct Wait {
    float _seconds;
    explicit Wait(float seconds) : _seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends until the predicate holds; checked once per frame (not suspended if it holds now).
// g++ 12 may destroy the awaitable temporary of a co_await expression twice. The destructor
// empties the predicate first, so the second run finds nothing left to destroy; still, capture
// plain pointers or references in the predicate rather than owning objects such as shared_ptr.
struct WaitUntil {
    std::function<bool()> _predicate;
    explicit WaitUntil(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;
    ~WaitUntil() { _predicate = nullptr; }
    bool await_ready() const { return _predicate(); }
    bool await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Identifies a started sequence; 0 is no sequence.
struct SequenceHandle {
    uint64_t _id = 0;
    bool IsValid() const { return _id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

// Runs every started sequence once per frame. Engine-internal; components use StartSequence.
class SequenceScheduler {
public:
    static SequenceHandle Start(Component* owner, Sequence sequence);
    static void Stop(SequenceHandle handle);
    static void StopAll(Component* owner);
    static bool IsRunning(SequenceHandle handle);
    static void StepAll();
    static size_t GetCount();
    static void Clear();
};
