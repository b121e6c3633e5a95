// Keyframe clips on the animation player: sampling at and between keys, step keys, loops,
// completion, targets by path and bad clip data.
#include <gtest/gtest.h>

#include "engine/core/AnimationClip.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr float kTolerance = 1e-4f;

// A popup with a child "Panel" (with a sprite) and a grandchild "Panel/Ok".
const char* kPopup = R"({"name": "Popup", "components": [{"type": "AnimationPlayer", "clips": [
    {"name": "Open", "length": 1.0, "tracks": [
        {"property": "scale", "keys": [[0, 0], [0.5, 1], [1, 2]]},
        {"path": "Panel", "property": "position", "keys": [[0, 0, 0], [1, 10, -20]]},
        {"path": "Panel", "property": "rotation", "keys": [[0.5, 90], [1, 180]]},
        {"path": "Panel", "property": "color", "keys": [[0, 1, 0, 0], [1, 0, 0, 1]]},
        {"path": "Panel", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Panel/Ok", "property": "active", "keys": [[0, false], [0.5, true]]},
        {"path": "Panel", "property": "sprite", "keys": [[0, "Sprites/Test/A"], [0.75, "Sprites/Test/B"]]}]},
    {"name": "Spin", "length": 1.0, "loop": true, "tracks": [
        {"path": "Panel", "property": "rotation", "keys": [[0, 0], [1, 360]]}]},
    {"name": "Close", "length": 0.5, "tracks": [
        {"property": "scale", "keys": [[0, 1, 1], [0.5, 0, 0]]}]}]}],
  "children": [{"name": "Panel", "position": [0, 0, 5], "components": [{"type": "SpriteRenderer"}],
                "children": [{"name": "Ok"}]}]})";

class AnimationTest : public ::testing::Test {
protected:
    GameObject* Load(const char* text, int expectedErrors = 0) {
        LoadContext ctx("test");
        auto object = SceneLoader::BuildObject(nlohmann::json::parse(text), ctx);
        EXPECT_EQ(ctx.GetErrorCount(), expectedErrors);
        return Engine::GetSharedInstance().GetActiveScene()->AddRoot(std::move(object));
    }

    HeadlessGame _game;
};

#define EXPECT_VEC3_NEAR(v, ex, ey, ez)       \
    do {                                      \
        Vec3 value = (v);                     \
        EXPECT_NEAR(value.x, ex, kTolerance); \
        EXPECT_NEAR(value.y, ey, kTolerance); \
        EXPECT_NEAR(value.z, ez, kTolerance); \
    } while (0)
}  // namespace

TEST_F(AnimationTest, SamplesAtKeysAndBetweenThemAndCompletesOnce) {
    _game.ExpectError("Sprites/Test/");
    GameObject* popup = Load(kPopup);
    auto* player = popup->GetComponent<AnimationPlayer>();
    GameObject* panel = popup->Find("Panel");
    auto* renderer = panel->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(player && renderer);
    EXPECT_FLOAT_EQ(player->GetClipLength("Open"), 1.0f);
    popup->SetLocalScale({1, 1, 3});

    int completions = 0;
    ASSERT_TRUE(player->Play("Open", [&] { ++completions; }));
    // The first pose is there before any frame; one value scales x and y, z stays.
    EXPECT_VEC3_NEAR(popup->GetLocalScale(), 0, 0, 3);
    EXPECT_VEC3_NEAR(panel->GetLocalPosition(), 0, 0, 5);    // x and y keyed, z stays
    EXPECT_NEAR(panel->GetLocalRotation(), 90, kTolerance);  // before the first key: its value

    _game.Step(15);  // 0.25 s: between keys
    EXPECT_NEAR(player->GetTime(), 0.25f, kTolerance);
    EXPECT_VEC3_NEAR(popup->GetLocalScale(), 0.5f, 0.5f, 3);
    EXPECT_VEC3_NEAR(panel->GetLocalPosition(), 2.5f, -5, 5);
    Color c = renderer->GetColor();
    EXPECT_NEAR(c.r, 0.75f, kTolerance);
    EXPECT_NEAR(c.b, 0.25f, kTolerance);
    EXPECT_NEAR(c.a, 0.25f, kTolerance);  // from the alpha track: the colour keys carry no alpha

    _game.Step(15);  // 0.5 s: on a key
    EXPECT_VEC3_NEAR(popup->GetLocalScale(), 1, 1, 3);
    EXPECT_NEAR(panel->GetLocalRotation(), 90, kTolerance);
    _game.Step(15);  // 0.75 s
    EXPECT_VEC3_NEAR(popup->GetLocalScale(), 1.5f, 1.5f, 3);
    EXPECT_NEAR(panel->GetLocalRotation(), 135, kTolerance);
    EXPECT_TRUE(player->IsPlaying("Open"));
    EXPECT_EQ(completions, 0);

    _game.Step(15);  // 1.0 s: the end, exactly on the last pose
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(completions, 1);
    EXPECT_VEC3_NEAR(popup->GetLocalScale(), 2, 2, 3);
    EXPECT_VEC3_NEAR(panel->GetLocalPosition(), 10, -20, 5);
    EXPECT_NEAR(panel->GetLocalRotation(), 180, kTolerance);
    EXPECT_EQ(renderer->GetColor(), (Color{0, 0, 1, 1}));
    _game.Step(30);
    EXPECT_EQ(completions, 1);
    EXPECT_VEC3_NEAR(popup->GetLocalScale(), 2, 2, 3);
}

TEST_F(AnimationTest, StepKeysHoldUntilTheNextKey) {
    _game.ExpectError("Sprites/Test/");
    GameObject* popup = Load(kPopup);
    auto* player = popup->GetComponent<AnimationPlayer>();
    GameObject* ok = popup->Find("Panel/Ok");
    auto* renderer = popup->Find("Panel")->GetComponent<SpriteRenderer>();
    // The sprite checks compare pointers, so they rely on Sprite::Get returning the same object
    // for the same path as the clip did.
    Sprite* a = Sprite::Get("Sprites/Test/A");
    Sprite* b = Sprite::Get("Sprites/Test/B");

    player->Play("Open");
    EXPECT_FALSE(ok->IsActiveSelf());
    EXPECT_EQ(renderer->GetSprite(), a);
    // One frame short of the key at 0.5 s (29 / 60 = 0.483), so a switch that came early would
    // fail here.
    _game.Step(29);  // 0.483 s
    EXPECT_FALSE(ok->IsActiveSelf());
    _game.Step(1);  // 0.5 s
    EXPECT_TRUE(ok->IsActiveSelf());
    EXPECT_EQ(renderer->GetSprite(), a);
    _game.Step(14);  // 0.733 s
    EXPECT_EQ(renderer->GetSprite(), a);
    _game.Step(1);  // 0.75 s
    EXPECT_EQ(renderer->GetSprite(), b);
    // Runs past the clip's end at 1 s: the last step values stay in force after completion.
    _game.Step(30);
    EXPECT_EQ(renderer->GetSprite(), b);
    EXPECT_TRUE(ok->IsActiveSelf());
}

TEST_F(AnimationTest, LoopingClipWrapsAndNeverCompletes) {
    _game.ExpectError("Sprites/Test/");
    GameObject* popup = Load(kPopup);
    auto* player = popup->GetComponent<AnimationPlayer>();
    GameObject* panel = popup->Find("Panel");
    bool completed = false;
    player->Play("Spin", [&] { completed = true; });
    _game.Step(45);  // 0.75 s
    EXPECT_NEAR(panel->GetLocalRotation(), 270, 1e-2);
    // 75 frames are 1.25 s; less one clip length this leaves 0.25 s, and 0.25 * 360 = 90 degrees.
    _game.Step(30);  // 1.25 s: wrapped to 0.25
    EXPECT_NEAR(player->GetTime(), 0.25f, 1e-4);
    EXPECT_NEAR(panel->GetLocalRotation(), 90, 1e-2);
    // Ten more rounds: the reported time must stay below the clip length instead of adding up.
    _game.StepSeconds(10);
    EXPECT_TRUE(player->IsPlaying("Spin"));
    EXPECT_FALSE(completed);
    EXPECT_LT(player->GetTime(), 1.0f);
}

TEST_F(AnimationTest, StopDisableReplaceAndChainedPlays) {
    _game.ExpectError("Sprites/Test/");
    GameObject* popup = Load(kPopup);
    auto* player = popup->GetComponent<AnimationPlayer>();
    bool called = false;
    player->Play("Open", [&] { called = true; });
    _game.Step(15);
    player->Stop();
    // Long enough to pass the clip's end, so a callback that survived Stop would have run by now.
    _game.Step(60);
    EXPECT_FALSE(called);
    EXPECT_VEC3_NEAR(popup->GetLocalScale(), 0.5f, 0.5f, 1);  // stays where it stopped

    // Replacing a clip drops the old callback; a callback may start the next clip.
    player->Play("Open", [&] { called = true; });
    std::vector<std::string> order;
    // Replaces Open before a frame has passed. The old callback would set `called`, which is
    // checked only after both chained clips have ended.
    player->Play("Close", [&] {
        order.push_back("Close");
        // Runs while the player is finishing Close, so that finishing work must not wipe out the
        // clip started here.
        player->Play("Open", [&] { order.push_back("Open"); });
    });
    // 30 frames are exactly the 0.5 s of Close; Open then needs 60 more.
    _game.Step(30);
    EXPECT_EQ(order, std::vector<std::string>{"Close"});
    EXPECT_TRUE(player->IsPlaying("Open"));
    _game.Step(60);
    EXPECT_EQ(order, (std::vector<std::string>{"Close", "Open"}));
    EXPECT_FALSE(called);

    player->Play("Spin");
    // Deactivating ends the clip for good: a looping clip does not resume when the object comes
    // back.
    popup->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    popup->SetActive(true);
    EXPECT_FALSE(player->IsPlaying());  // no playOnEnable
}

TEST_F(AnimationTest, PlayOnEnableRestartsEachTimeAndCopiesPlayOn) {
    // The object is loaded inactive, so playOnEnable has nothing to act on until SetActive(true).
    GameObject* dim = Load(R"({"name": "Dim", "active": false, "components": [
        {"type": "AnimationPlayer", "playOnEnable": "Fade", "clips": [
            {"name": "Fade", "tracks": [{"property": "position", "keys": [[0, 0, 0], [0.5, 5, 0]]}]}]}]})");
    auto* player = dim->GetComponent<AnimationPlayer>();
    EXPECT_FLOAT_EQ(player->GetClipLength("Fade"), 0.5f);  // from the last key
    EXPECT_FALSE(player->IsPlaying());
    dim->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Fade"));
    _game.Step(15);
    // 0.25 s is half of the 0.5 s clip, and half of 5 is 2.5.
    EXPECT_NEAR(dim->GetLocalPosition().x, 2.5f, kTolerance);

    // A copy of a playing object starts its own playOnEnable clip over; its targets are its own.
    GameObject* copy = GameObject::Instantiate(dim);
    // Zero before any frame has run: the first pose is applied as the copy is made, not at the
    // next step.
    EXPECT_NEAR(copy->GetLocalPosition().x, 0, kTolerance);
    // 6 frames are 0.1 s. The copy reaches 5 * 0.1 / 0.5 = 1, while the original, now at 0.35 s,
    // reaches 3.5.
    _game.Step(6);
    EXPECT_NEAR(copy->GetLocalPosition().x, 1.0f, kTolerance);
    EXPECT_NEAR(dim->GetLocalPosition().x, 3.5f, kTolerance);
    // Off and on again starts the clip over, so x falls from 3.5 to 0 at once.
    dim->SetActive(false);
    dim->SetActive(true);
    EXPECT_NEAR(dim->GetLocalPosition().x, 0, kTolerance);
}

TEST_F(AnimationTest, CopyOfAPlayingPlayerCarriesOn) {
    _game.ExpectError("Sprites/Test/");
    GameObject* popup = Load(kPopup);
    auto* player = popup->GetComponent<AnimationPlayer>();
    player->Play("Spin");
    _game.Step(15);
    // Spin was started by hand and is not a playOnEnable clip, so the copy takes over both the
    // clip and its time: 0.25 s so far plus 0.25 s more gives 180 degrees on each.
    GameObject* copy = GameObject::Instantiate(popup);
    auto* copied = copy->GetComponent<AnimationPlayer>();
    EXPECT_TRUE(copied->IsPlaying("Spin"));
    _game.Step(15);
    EXPECT_NEAR(copy->Find("Panel")->GetLocalRotation(), 180, 1e-2);
    EXPECT_NEAR(popup->Find("Panel")->GetLocalRotation(), 180, 1e-2);
    // Stopping the original must leave the copy running: it goes on to 270 while the original
    // stays at 180.
    player->Stop();
    _game.Step(15);
    EXPECT_NEAR(copy->Find("Panel")->GetLocalRotation(), 270, 1e-2);
    EXPECT_NEAR(popup->Find("Panel")->GetLocalRotation(), 180, 1e-2);
}

TEST_F(AnimationTest, TargetsThatMoveOrGoAwayWhilePlaying) {
    _game.ExpectError("Sprites/Test/");
    GameObject* popup = Load(kPopup);
    auto* player = popup->GetComponent<AnimationPlayer>();
    GameObject* panel = popup->Find("Panel");
    player->Play("Spin");
    _game.Step(15);
    // A new sibling in front shifts the target's index: the same object is still animated.
    GameObject* other = GameObject::Create("Other", popup);
    // A track that remembered its target as a child index would now turn Other instead of Panel.
    other->SetSiblingIndex(0);
    _game.Step(15);
    EXPECT_NEAR(panel->GetLocalRotation(), 180, 1e-2);
    EXPECT_EQ(other->GetLocalRotation(), 0);

    // `panel` must not be used from here on.
    GameObject::Destroy(panel);
    _game.Step(30);  // the target is gone: its track is skipped
    EXPECT_TRUE(player->IsPlaying("Spin"));
    // Paths are looked up when a clip starts: the next Play finds a new object by that path.
    GameObject* replacement = GameObject::Create("Panel", popup);
    // The running clip does not pick up the new Panel even though the path matches again.
    _game.Step(15);
    EXPECT_EQ(replacement->GetLocalRotation(), 0);
    // Play starts Spin over from 0, so 15 frames give 90 degrees, whatever time the earlier run
    // had reached.
    player->Play("Spin");
    _game.Step(15);
    EXPECT_NEAR(replacement->GetLocalRotation(), 90, 1e-2);
}

TEST_F(AnimationTest, BadClipDataIsReportedAndSkipped) {
    _game.ExpectError("[Bad] no clip \"Nope\"");
    GameObject* o = Load(R"({"name": "Bad", "children": [{"name": "Child"}], "components": [
        {"type": "AnimationPlayer", "playOnEnable": "Nope", "clips": [
            {"name": "Mixed", "length": 1, "tracks": [
                {"property": "wobble", "keys": [[0, 1]]},
                {"property": "scale", "keys": [[0.5, 1], [0.2, 2]]},
                {"property": "position", "keys": [[0, 1]]},
                {"property": "alpha", "keys": [[0, 1], [1, 0, 0]]},
                {"property": "sprite", "keys": [[0, 3]]},
                {"property": "rotation", "keys": []},
                {"path": "Missing", "property": "rotation", "keys": [[0, 10]]},
                {"path": "Child", "property": "rotation", "keys": [[0, 0], [1, 100]]}]},
            {"length": 1}]}]})",
                         /*expectedErrors=*/8);
    auto* player = o->GetComponent<AnimationPlayer>();
    EXPECT_TRUE(_game.GetLog().ContainsError("unknown property \"wobble\""));
    EXPECT_TRUE(_game.GetLog().ContainsError("times must not decrease"));
    EXPECT_TRUE(_game.GetLog().ContainsError("playOnEnable: no clip \"Nope\""));
    EXPECT_TRUE(_game.GetLog().ContainsError("SCENE: [test] object \"Bad\" component \"AnimationPlayer\""));
    EXPECT_TRUE(player->HasClip("Mixed"));

    _game.GetLog().Clear();
    EXPECT_FALSE(player->Play("Absent"));
    EXPECT_TRUE(_game.GetLog().ContainsError("ANIMATION: [Bad] no clip \"Absent\""));
    EXPECT_FLOAT_EQ(player->GetClipLength("Absent"), 0.0f);
    ASSERT_TRUE(player->Play("Mixed"));
    EXPECT_TRUE(_game.GetLog().ContainsError("ANIMATION: [Bad] clip \"Mixed\": not found: \"Missing\""));
    _game.Step(30);
    // The good track still plays.
    EXPECT_NEAR(o->Find("Child")->GetLocalRotation(), 50, 1e-2);
    EXPECT_EQ(o->GetLocalRotation(), 0);
}

TEST(AnimationTrackTest, SampleAndStepKeyEdges) {
    AnimationTrack track;
    track.valueCount = 1;
    track.keyList = {{0.2f, {1}}, {0.4f, {3}}, {0.4f, {10}}, {1.0f, {4}}};
    // Sample fills a plain array, so it needs room for at least valueCount values; here only v[0]
    // is read.
    float v[4];
    // Times outside the keys take the nearest end value. 0.3 is halfway from 1 to 3 and gives 2;
    // 0.7 is halfway from 10 at 0.4 to 4 at 1.0 and gives 7. At 0.4 the later of the two keys
    // wins.
    const std::pair<float, float> cases[] = {
        {0.0f, 1}, {0.2f, 1}, {0.3f, 2}, {0.4f, 10}, {0.7f, 7}, {1.0f, 4}, {2.0f, 4},
    };
    for (auto [t, expected] : cases) {
        track.Sample(t, v);
        EXPECT_NEAR(v[0], expected, 1e-5) << "t = " << t;
    }
    // Two keys at one time make a jump; the step key is the last at or before t.
    EXPECT_EQ(track.StepKey(0.1f).values[0], 1);
    // Just before the jump the key at 0.2 still holds; at 0.1, before all keys, the first key is
    // returned.
    EXPECT_EQ(track.StepKey(0.39f).values[0], 1);
    EXPECT_EQ(track.StepKey(0.4f).values[0], 10);
    EXPECT_EQ(track.StepKey(5.0f).values[0], 4);
}
