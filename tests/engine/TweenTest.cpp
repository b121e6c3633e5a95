// Easing curves at their ends and middle, and tweens bound to their objects.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/util/Easing.h"
#include "tests/support/HeadlessGame.h"

TEST(EasingTest, EveryCurveAtZeroHalfAndOne) {
    // Values at 0.5 of the standard curves.
    const std::pair<const char*, float> kMiddle[] = {
        {"linear", 0.5f},           {"easeInQuad", 0.25f},         {"easeOutQuad", 0.75f},
        {"easeInOutQuad", 0.5f},    {"easeInCubic", 0.125f},       {"easeOutCubic", 0.875f},
        {"easeInOutCubic", 0.5f},   {"easeInQuart", 0.0625f},      {"easeOutQuart", 0.9375f},
        {"easeInOutQuart", 0.5f},   {"easeInQuint", 0.03125f},     {"easeOutQuint", 0.96875f},
        {"easeInOutQuint", 0.5f},   {"easeInSine", 0.292893f},     {"easeOutSine", 0.707107f},
        {"easeInOutSine", 0.5f},    {"easeInExpo", 0.03125f},      {"easeOutExpo", 0.96875f},
        {"easeInOutExpo", 0.5f},    {"easeInCirc", 0.133975f},     {"easeOutCirc", 0.866025f},
        {"easeInOutCirc", 0.5f},    {"easeInBack", -0.0876975f},   {"easeOutBack", 1.0876975f},
        {"easeInOutBack", 0.5f},    {"easeInElastic", -0.015625f}, {"easeOutElastic", 1.015625f},
        {"easeInOutElastic", 0.5f}, {"easeInBounce", 0.234375f},   {"easeOutBounce", 0.765625f},
        {"easeInOutBounce", 0.5f},
    };
    EXPECT_EQ(Easing::GetNames().size(), std::size(kMiddle)) << "every named curve is checked";
    for (auto [name, middle] : kMiddle) {
        ASSERT_TRUE(Easing::Has(name)) << name;
        EaseFunction f = Easing::Get(name);
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(f(0.5f), middle, 1e-4f) << name;
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-5f) << name;
    }
}

TEST(EasingTest, UnknownNameFallsBackToLinearAndSaysSo) {
    HeadlessGame game;
    game.ExpectError("EASING: unknown curve \"easeSideways\"");
    EaseFunction f = Easing::Get("easeSideways");
    EXPECT_FLOAT_EQ(f(0.3f), 0.3f);
    EXPECT_TRUE(game.GetLog().Contains("easeSideways"));
}

TEST(TweenTest, MoveScaleAndValueReachTheirTargetsAndComplete) {
    HeadlessGame game;
    GameObject* o = GameObject::Create("Mover");
    int completed = 0;
    float lastValue = -1;
    Tween::MoveLocal(o, {6, 0, 0}, 0.5f, "easeOutQuad").OnComplete([&] { ++completed; });
    Tween::Scale(o, {2, 2, 1}, 0.5f).SetDelay(0.25f).OnComplete([&] { ++completed; });
    Tween::Value(o, 10, 20, 0.5f, [&](float v) { lastValue = v; });
    game.Step(15);  // 0.25 s
    // Half the time gives 0.75 on easeOutQuad, so x is about 4.5 of 6.
    EXPECT_NEAR(o->GetLocalPosition().x, 6 * 0.75f, 0.05f) << "eased halfway";
    EXPECT_EQ(o->GetLocalScale(), (Vec3{1, 1, 1})) << "the delayed tween has not started";
    // Brings the total to 0.85 s, past the delayed scale's end at 0.25 + 0.5 = 0.75 s.
    game.StepSeconds(0.6f);
    EXPECT_EQ(o->GetLocalPosition(), (Vec3{6, 0, 0}));
    EXPECT_EQ(o->GetLocalScale(), (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(lastValue, 20);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(Tween::GetCount(), 0u);
}

TEST(TweenTest, KilledOrDeactivatedTweensNeverComplete) {
    HeadlessGame game;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    bool aDone = false, bDone = false;
    TweenHandle h = Tween::MoveLocal(a, {1, 0, 0}, 0.2f).OnComplete([&] { aDone = true; });
    Tween::MoveLocal(b, {1, 0, 0}, 0.2f).OnComplete([&] { bDone = true; });
    // Two frames are about 0.03 s of the 0.2 s, so both tweens are stopped midway.
    game.Step(2);
    h.Kill();
    b->SetActive(false);
    game.StepSeconds(0.5f);
    EXPECT_FALSE(aDone);
    EXPECT_FALSE(bDone);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_LT(a->GetLocalPosition().x, 1.0f);
}

TEST(TweenTest, CallbacksThatStartTweensKeepRunningEveryFrame) {
    HeadlessGame game;
    GameObject* o = GameObject::Create("Spawner");
    // Captures large enough to live outside the callback object: every call starts a tween, so the
    // list grows and moves under the running callback.
    std::string label(64, 'x');
    int values = 0, updates = 0, started = 0;
    Tween::Value(o, 0, 1, 0.5f, [&, label](float) {
        // Adds 64 / 64 = 1 per call while the captured string is intact, so the total also checks
        // the capture.
        values += static_cast<int>(label.size() / 64);
        // Lasts 10 s so that no spawned tween ends within the ten frames and the final count stays
        // exact.
        Tween::MoveLocal(o, {0, 0, 0}, 10.0f);
        ++started;
    }).OnUpdate([&, label](float) {
        updates += static_cast<int>(label.size() / 64);
        Tween::Scale(o, {1, 1, 1}, 10.0f);
        ++started;
    });
    game.Step(10);
    EXPECT_EQ(values, 10);
    EXPECT_EQ(updates, 10);
    // Ten frames with two spawns each make 20, plus the value tween still running: 21.
    EXPECT_EQ(Tween::GetCount(), 1u + static_cast<size_t>(started));

    // A callback may give its own tween a new one: that one runs from the next frame.
    int replaced = 0;
    TweenHandle h = Tween::Value(o, 0, 1, 0.5f, [](float) {});
    // The first frame only swaps the callback, so three frames count 2. The inner function refers
    // to the test's own counter and not to the outer closure, so it does not need that closure to
    // survive the swap.
    h.OnUpdate([&, h](float) mutable { h.OnUpdate([&](float) { ++replaced; }); });
    game.Step(3);
    EXPECT_EQ(replaced, 2);
}

TEST(TweenTest, ClearingFromACallbackEndsEveryTweenSafely) {
    HeadlessGame game;
    GameObject* o = GameObject::Create("O");
    int later = 0;
    Tween::Value(o, 0, 1, 0.1f, [](float) { Tween::Clear(); });
    Tween::Value(o, 0, 1, 0.1f, [&](float) { ++later; });
    game.Step(3);
    EXPECT_EQ(later, 0) << "tweens cleared in the frame do not run after it";
    // The tweens last 0.1 s, or six frames, so after three an empty list comes from Clear and not
    // from completion.
    EXPECT_EQ(Tween::GetCount(), 0u);
}
