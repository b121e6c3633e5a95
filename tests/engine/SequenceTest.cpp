// Coroutine sequences: waits in game time, nesting, stopping, and the two patterns g++ 12
// miscompiles (kept as canaries: the code base writes them as named locals).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ScopedTween.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessGame.h"

namespace {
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
        double at = -1;
        uint64_t start = Time::GetFrameCount();
        _host->StartSequence(WaitThenMark(c.seconds, at));
        int frames = 0;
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
    _game.Step(3);
    EXPECT_TRUE(done);
    EXPECT_EQ(x, 9);
}
