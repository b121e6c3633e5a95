// Coroutine sequences: waits in game time, nesting, stopping, a throwing step, and the two patterns g++ 12
// miscompiles (kept as canaries: the code base writes them as named locals).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ScopedTween.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessGame.h"

namespace {
// Runs coroutines on a component in a headless game and counts frames to see when they resume.
// Bodies report through references to the test's locals, so those must outlive them. StartSequence
// runs a body up to its first wait, and Step then advances the frames that the waits count.
// Stopping by handle ends one sequence and leaves its twin running.
struct Host : Component {
    QUILLBY_COMPONENT(Host)
};

Sequence WaitThenMark(float seconds, double& at) {
    co_await Wait(seconds);
    at = Time::GetTime();
}

Sequence OneFrame() { co_await NextFrame(); }

Sequence Nested(std::vector<int>& log) {
    log.push_back(1);
    co_await OneFrame();
    log.push_back(3);
}
}  // namespace

class SequenceTest : public ::testing::Test {
protected:
    HeadlessGame _game;
    Host* _host = GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(SequenceTest, WaitsWakeOnTheRightFrame) {
    struct Case {
        float seconds;
        int frame;
    };
    // A 0.15 s wait at 60 fps ends on frame 9 despite float accumulation; 0 still yields one frame.
    for (Case c : {Case{0.15f, 9}, Case{0.5f, 30}, Case{0.0f, 1}, Case{1.0f / 60, 1}}) {
        // Negative means not yet woken; WaitThenMark replaces it with the game time, which ends
        // the loop below.
        double at = -1;
        uint64_t start = Time::GetFrameCount();
        _host->StartSequence(WaitThenMark(c.seconds, at));
        int frames = 0;
        // The cap of 100 ends the loop if the wait never wakes; that count matches no case, so the
        // check fails.
        while (at < 0 && frames < 100) {
            _game.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frame) << c.seconds << " s from frame " << start;
    }
}

TEST_F(SequenceTest, NestedSequenceRunsInlineUpToItsFirstWait) {
    std::vector<int> log;
    auto outer = [](std::vector<int>& l) -> Sequence {
        co_await Nested(l);
        l.push_back(4);
    };
    _host->StartSequence(outer(log));
    EXPECT_EQ(log, (std::vector<int>{1}));
    // One frame unwinds both levels: OneFrame ends, Nested logs 3 and returns, and the outer body
    // logs 4 in the same step.
    _game.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 3, 4}));
}

TEST_F(SequenceTest, StopByHandleAndWaitUntil) {
    bool flag = false;
    int after = 0;
    auto body = [](bool& f, int& a) -> Sequence {
        co_await WaitUntil([&] { return f; });
        ++a;
    };
    auto h1 = _host->StartSequence(body(flag, after));
    auto h2 = _host->StartSequence(body(flag, after));
    _game.Step(3);
    _host->StopSequence(h1);
    EXPECT_FALSE(SequenceScheduler::IsRunning(h1));
    EXPECT_TRUE(SequenceScheduler::IsRunning(h2));
    flag = true;
    _game.Step();
    // Both bodies waited on the one flag, so 2 would mean the stopped one had still resumed.
    EXPECT_EQ(after, 1);
}

namespace {
// Slides value from 0 to 1 over 0.25 s, then marks done.
Sequence SlideThenMark(GameObject* owner, float& value, bool& done) {
    ScopedTween slide(Tween::Value(owner, 0, 1, 0.25f, [&value](float v) { value = v; }));
    co_await WaitUntil([&slide] { return !slide.IsRunning(); });
    done = true;
}
}  // namespace

TEST_F(SequenceTest, AWaitedScopedTweenEndsWithItsSequence) {
    float value = 0;
    bool done = false;
    _host->StartSequence(SlideThenMark(_host->GetGameObject(), value, done));
    _game.Step(14);
    EXPECT_LT(value, 1);
    EXPECT_FALSE(done);
    _game.Step();  // the 15th frame reaches 0.25 s: the last value
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(done) << "the sequence goes on the frame after";
    _game.Step();
    EXPECT_TRUE(done);

    value = 0;
    done = false;
    const SequenceHandle handle = _host->StartSequence(SlideThenMark(_host->GetGameObject(), value, done));
    _game.Step(5);
    const float stoppedAt = value;
    _host->StopSequence(handle);
    EXPECT_EQ(Tween::GetCount(), 0u) << "stopping the sequence stops its tween";
    _game.Step(20);
    EXPECT_FLOAT_EQ(value, stoppedAt);
    EXPECT_FALSE(done);
}

namespace {
struct Pair {
    int a, b;
};
Sequence ValueOf(int& out, int v) {
    co_await NextFrame();
    out = v;
}
}  // namespace

TEST_F(SequenceTest, CanaryNamedLocalsInsteadOfBracedInitAndConditional) {
    // The safe forms of the two miscompiled patterns give the right values.
    int x = 0, y = 0;
    bool done = false;
    auto body = [](int& x, int& y, bool& done) -> Sequence {
        co_await ValueOf(x, 7);
        co_await ValueOf(y, 9);
        Pair p{x, y};
        int pick = 0;
        if (p.a > p.b) {
            pick = p.a;
        } else {
            pick = p.b;
        }
        x = pick;
        done = true;
    };
    _host->StartSequence(body(x, y, done));
    // Each ValueOf waits one frame and the second starts only after the first ends, so two frames
    // are needed and the third is spare.
    _game.Step(3);
    EXPECT_TRUE(done);
    EXPECT_EQ(x, 9);
}

namespace {
struct FailingHost : Component {
    QUILLBY_COMPONENT(FailingHost)
    int _failedCount = 0;
    void OnSequenceFailed() override { ++_failedCount; }
};

Sequence Throwing(bool isAfterWait) {
    if (isAfterWait) co_await NextFrame();
    throw std::runtime_error("the step broke");
}

Sequence Holding(bool isNested, bool isAfterWait, std::vector<int>& log) {
    log.push_back(1);
    if (isNested) {
        co_await Throwing(isAfterWait);
    } else {
        if (isAfterWait) co_await NextFrame();
        throw std::runtime_error("the step broke");
    }
    log.push_back(2);  // never reached
}

struct ThrowingUpdate : Component {
    QUILLBY_COMPONENT(ThrowingUpdate)
    int _updateCount = 0;
    void Update() override {
        ++_updateCount;
        throw std::logic_error("no such cell");
    }
};
struct CountingUpdate : Component {
    QUILLBY_COMPONENT(CountingUpdate)
    int _updateCount = 0;
    void Update() override { ++_updateCount; }
};
}  // namespace

TEST_F(SequenceTest, AThrowEndsTheSequenceWithOneLineAndItsOwnerReleasesWhatItHeld) {
    struct Case {
        bool isNested, isAfterWait;
        const char* line;
    };
    const Case cases[] = {
        {false, false, "SEQUENCE: \"Holding\" of FailingHost on \"Owner\" ended by an exception: the step broke"},
        {false, true, "SEQUENCE: \"Holding\" of FailingHost on \"Owner\" ended by an exception: the step broke"},
        {true, false, "\"Holding\" of FailingHost on \"Owner\" ended by an exception in \"Throwing\": the step broke"},
        {true, true, "\"Holding\" of FailingHost on \"Owner\" ended by an exception in \"Throwing\": the step broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + std::string(c.isAfterWait ? " (after a wait)" : ""));
        _game.GetLog().Clear();
        auto* owner = GameObject::Create("Owner")->AddComponent<FailingHost>();
        double otherAt = -1;
        _host->StartSequence(WaitThenMark(0.1f, otherAt));
        std::vector<int> log;
        const SequenceHandle handle = owner->StartSequence(Holding(c.isNested, c.isAfterWait, log));
        _game.Step(3);
        EXPECT_EQ(log, std::vector<int>{1}) << "nothing after the throw runs";
        EXPECT_FALSE(SequenceScheduler::IsRunning(handle));
        EXPECT_EQ(owner->_failedCount, 1);
        EXPECT_EQ(_game.GetLog().CountContaining("SEQUENCE:"), 1u);
        EXPECT_TRUE(_game.GetLog().ContainsError(c.line));
        _game.StepSeconds(0.2f);
        EXPECT_GT(otherAt, 0) << "other sequences go on";
        GameObject::Destroy(owner->GetGameObject());
    }
}

TEST_F(SequenceTest, AnOuterSequenceCanCatchWhatANestedOneThrew) {
    auto* owner = GameObject::Create("Owner")->AddComponent<FailingHost>();
    std::string caught;
    auto outer = [](std::string& caught) -> Sequence {
        try {
            co_await Throwing(true);
        } catch (const std::exception& e) {
            caught = e.what();
        }
        co_await NextFrame();
        caught += ", then went on";
    };
    owner->StartSequence(outer(caught));
    _game.Step(3);
    EXPECT_EQ(caught, "the step broke, then went on");
    EXPECT_EQ(owner->_failedCount, 0);
    EXPECT_TRUE(_game.GetLog().GetErrors().empty());
}

TEST_F(SequenceTest, AThrowingUpdateDisablesItsComponentAndTheFrameGoesOn) {
    GameObject* object = GameObject::Create("Broken");
    auto* broken = object->AddComponent<ThrowingUpdate>();
    auto* counting = GameObject::Create("Counting")->AddComponent<CountingUpdate>();
    _game.Step(3);
    EXPECT_EQ(broken->_updateCount, 1);
    EXPECT_FALSE(broken->IsEnabled());
    EXPECT_EQ(counting->_updateCount, 3);
    EXPECT_TRUE(_game.GetLog().ContainsError(
        "ENGINE: ThrowingUpdate on \"Broken\" Update threw: no such cell; the component is disabled"));
    EXPECT_EQ(_game.GetLog().GetErrors().size(), 1u);
}
