// World rendering through the null renderer: drawing order, sprite geometry, flips and tint,
// what is skipped, camera conversions, particles, overlays and per-frame allocation.
#include <gtest/gtest.h>

#include <functional>

#include <atomic>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Random.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HeadlessGame.h"

namespace {
using Kind = NullRenderer::DrawRecord::Kind;

// The camera size is half the height of the view: 1000 / (2 x 5) = 100. The view is then 5 units
// wide and 10 high, which decides what counts as off screen.
constexpr Vec2 kOutput{500, 1000};  // with camera size 5: 100 pixels per world unit

// Sets up one camera at the origin and a renderer that records its draw calls. Tests call Render
// themselves and read the records, so nothing depends on a running game loop.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto renderer = std::make_unique<NullRenderer>(kOutput);
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. Install
        // takes over ownership, and the fixture just looks at the records.
        _renderer = renderer.get();
        Renderer::Install(std::move(renderer));
        _cameraObject = GameObject::Create("Main Camera");
        _camera = _cameraObject->AddComponent<Camera>();
        _camera->SetOrthographicSize(5);
        _camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    }
    // Runs before the members are destroyed, so the recording renderer is already replaced when
    // the game shuts down. _renderer must not be used after this.
    void TearDown() override { Renderer::Install(nullptr); }

    // The position is local to the parent, so under a parent the z that counts for sorting is the
    // sum of both. It returns the component; callers reach the object through GetGameObject.
    SpriteRenderer* AddSprite(const std::string& name, Sprite* sprite, Vec3 position, int order = 0,
                              GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->SetLocalPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // Names of the objects whose sprites were drawn, in drawing order.
    std::vector<std::string> DrawnNames(const std::vector<GameObject*>& candidates) const {
        std::vector<std::string> names;
        for (auto& record : _renderer->GetLastFrame()) {
            for (GameObject* object : candidates) {
                auto* sr = object->GetComponent<SpriteRenderer>();
                // Records carry a sprite but no object, so objects are recognised by their sprite
                // pointer. Candidates must therefore have different sprites: two sharing one would
                // both be named for each of its records.
                if (record._kind == Kind::Sprite && sr && record._sprite == sr->GetSprite())
                    names.push_back(object->GetName());
            }
        }
        return names;
    }

    HeadlessGame _game;
    NullRenderer* _renderer = nullptr;
    GameObject* _cameraObject = nullptr;
    Camera* _camera = nullptr;
    // One sprite per object lets DrawnNames tell them apart. A sprite whose size is not set is
    // drawn 1 unit wide, which the particle test relies on.
    Sprite _spriteA{"Test/A"}, _spriteB{"Test/B"}, _spriteC{"Test/C"}, _spriteD{"Test/D"}, _spriteE{"Test/E"};
};

TEST_F(RenderTest, SortsBySortingOrderThenNearerZInFrontThenTreeOrder) {
    // Each object has its own sprite so the draw list tells them apart.
    auto* a = AddSprite("A", &_spriteA, {0, 0, 0}, 1);
    auto* b = AddSprite("B", &_spriteB, {0, 0, -1});
    auto* c = AddSprite("C", &_spriteC, {0, 0, 2});
    auto* d = AddSprite("D", &_spriteD, {0, 0, -2}, 0, c->GetGameObject());  // world z 0
    auto* e = AddSprite("E", &_spriteE, {0, 0, 0});
    RenderSystem::GetSharedInstance().Render();

    EXPECT_EQ(DrawnNames(
                  {a->GetGameObject(), b->GetGameObject(), c->GetGameObject(), d->GetGameObject(), e->GetGameObject()}),
              (std::vector<std::string>{"C", "D", "E", "B", "A"}));
    EXPECT_EQ(_renderer->GetLastClearColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(RenderSystem::GetSharedInstance().GetLastSpriteCount(), 5);

    // Changing the order at run time takes effect on the next frame.
    a->SetSortingOrder(-1);
    d->GetGameObject()->SetLocalPosition({0, 0, -5});  // world z -3: nearest of order 0
    RenderSystem::GetSharedInstance().Render();
    EXPECT_EQ(DrawnNames(
                  {a->GetGameObject(), b->GetGameObject(), c->GetGameObject(), d->GetGameObject(), e->GetGameObject()}),
              (std::vector<std::string>{"A", "C", "E", "B", "D"}));
}

TEST_F(RenderTest, TreeOrderFollowsReorderingReparentingAndReEnabling) {
    // Equal sorting order and z: tree order decides, however the draw list was joined.
    GameObject* group = GameObject::Create("Group");
    auto* a = AddSprite("A", &_spriteA, {0, 0, 0}, 0, group);
    auto* b = AddSprite("B", &_spriteB, {0, 0, 0}, 0, group);
    auto* c = AddSprite("C", &_spriteC, {0, 0, 0});
    std::vector<GameObject*> all{a->GetGameObject(), b->GetGameObject(), c->GetGameObject()};
    struct Step {
        const char* _what;
        std::function<void()> _change;
        std::vector<std::string> _drawn;
    };
    const Step steps[] = {
        {"as built", [] {}, {"A", "B", "C"}},
        {"sibling moved first", [&] { b->GetGameObject()->SetSiblingIndex(0); }, {"B", "A", "C"}},
        {"root moved first", [&] { c->GetGameObject()->SetSiblingIndex(0); }, {"C", "B", "A"}},
        {"re-parented under B", [&] { c->GetGameObject()->SetParent(b->GetGameObject()); }, {"B", "C", "A"}},
        {"disabled", [&] { b->SetEnabled(false); }, {"C", "A"}},
        {"enabled again, in its place", [&] { b->SetEnabled(true); }, {"B", "C", "A"}},
        {"parent switched off", [&] { b->GetGameObject()->SetActive(false); }, {"A"}},
        {"parent back on", [&] { b->GetGameObject()->SetActive(true); }, {"B", "C", "A"}},
    };
    for (const Step& step : steps) {
        step._change();
        RenderSystem::GetSharedInstance().Render();
        EXPECT_EQ(DrawnNames(all), step._drawn) << step._what;
    }
}

TEST_F(RenderTest, PlacesSizesFlipsRotatesAndTintsSprites) {
    _spriteA._sourceSize = {100, 50};
    struct Case {
        Vec3 scale;
        bool flipX, flipY;
        bool expectFlipX, expectFlipY;
    };
    const Case cases[] = {
        {{2, 1, 1}, false, false, false, false}, {{-2, 1, 1}, false, false, true, false},  // negative scale flips
        {{-2, 1, 1}, true, false, false, false},                                           // and cancels the flag
        {{2, -1, 1}, false, false, false, true}, {{2, 1, 1}, true, true, true, true},
    };
    auto* sr = AddSprite("A", &_spriteA, {1, 2, 0});
    sr->SetColor({1, 0.5f, 0.25f, 0.75f});
    sr->GetGameObject()->SetLocalRotation(30);
    for (const Case& c : cases) {
        sr->GetGameObject()->SetLocalScale(c.scale);
        sr->SetFlipX(c.flipX);
        sr->SetFlipY(c.flipY);
        RenderSystem::GetSharedInstance().Render();
        ASSERT_EQ(_renderer->GetLastFrame().size(), 1u);
        const auto& record = _renderer->GetLastFrame()[0];
        // 2 x 0.5 world units at 100 px per unit, centred on (1, 2): screen (350, 700) y up.
        EXPECT_EQ(record._params._destination, (Rect{250, 275, 200, 50}));
        EXPECT_EQ(record._params._isFlipX, c.expectFlipX) << c.scale.x << " " << c.flipX;
        EXPECT_EQ(record._params._isFlipY, c.expectFlipY) << c.scale.y << " " << c.flipY;
        EXPECT_FLOAT_EQ(record._params._rotation, -30);  // counter-clockwise in the world
        EXPECT_EQ(record._params._tint, (Color{1, 0.5f, 0.25f, 0.75f}));
        EXPECT_EQ(record._params._sourceUv, (Rect{0, 0, 1, 1}));
    }

    // The view follows the camera object.
    sr->GetGameObject()->SetLocalScale({2, 1, 1});
    _cameraObject->SetLocalPosition({1, 2, -10});
    _camera->SetOrthographicSize(10);  // 50 px per unit
    RenderSystem::GetSharedInstance().Render();
    ASSERT_EQ(_renderer->GetLastFrame().size(), 1u);
    EXPECT_EQ(_renderer->GetLastFrame()[0]._params._destination, (Rect{200, 487.5f, 100, 25}));
}

TEST_F(RenderTest, SkipsWhatIsNotVisible) {
    auto* visible = AddSprite("Visible", &_spriteA, {0, 0, 0});
    AddSprite("Inactive", &_spriteB, {0, 0, 0})->GetGameObject()->SetActive(false);
    GameObject* hiddenParent = GameObject::Create("HiddenParent");
    AddSprite("UnderInactive", &_spriteC, {0, 0, 0}, 0, hiddenParent);
    hiddenParent->SetActive(false);
    AddSprite("Disabled", &_spriteD, {0, 0, 0})->SetEnabled(false);
    AddSprite("NoSprite", nullptr, {0, 0, 0});
    AddSprite("Transparent", &_spriteE, {0, 0, 0})->SetColor({1, 1, 1, 0});
    AddSprite("Destroyed", &_spriteB, {0, 0, 0});
    GameObject::Destroy(GameObject::FindGlobal("Destroyed"));
    AddSprite("OffScreen", &_spriteC, {10, 0, 0});  // the view is 5 units wide
    AddSprite("ZeroScale", &_spriteD, {0, 0, 0})->GetGameObject()->SetLocalScale({0, 0, 1});
    RenderSystem::GetSharedInstance().Render();

    ASSERT_EQ(_renderer->GetLastFrame().size(), 1u);
    EXPECT_EQ(_renderer->GetLastFrame()[0]._sprite, visible->GetSprite());
    Engine::GetSharedInstance().FlushDestroyed();

    // Without a camera nothing of the world is drawn, and the frame still ends.
    _cameraObject->SetActive(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    uint64_t frames = _renderer->GetFrameCount();
    RenderSystem::GetSharedInstance().Render();
    EXPECT_TRUE(_renderer->GetLastFrame().empty());
    EXPECT_EQ(_renderer->GetFrameCount(), frames + 1);
    EXPECT_EQ(_renderer->GetLastClearColor(), Color::Black());
}

TEST_F(RenderTest, CameraConvertsBetweenScreenAndWorld) {
    _cameraObject->SetLocalPosition({3, -2, -10});
    _camera->SetOrthographicSize(4);  // 125 px per unit on a 1000 px high output
    EXPECT_EQ(Camera::GetMain(), _camera);
    EXPECT_FLOAT_EQ(_camera->GetPixelsPerUnit(), 125);

    struct Case {
        Vec3 world;
        Vec2 screen;
    };
    const Case cases[] = {
        {{3, -2, 0}, {250, 500}},  // the view centre
        {{3, 2, 0}, {250, 1000}},  // top edge: size units above the centre
        {{3, -6, 0}, {250, 0}},    // bottom edge
        {{5, -2, 0}, {500, 500}},  // right edge: x uses the same scale
        {{1, -3.2f, 0}, {0, 350}},
    };
    for (const Case& c : cases) {
        Vec2 screen = _camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
        Vec3 back = _camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    // Another output size changes the scale, not the centre.
    Vec2 wide{1000, 500};
    EXPECT_FLOAT_EQ(_camera->GetPixelsPerUnit(wide), 62.5f);
    Vec2 centre = _camera->WorldToScreenPoint({3, -2, 0}, wide);
    EXPECT_FLOAT_EQ(centre.x, 500);
    EXPECT_FLOAT_EQ(centre.y, 250);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOne) {
    GameObject* second = GameObject::Create("Second Camera");
    auto* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::GetMain(), _camera);
    _camera->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), other);
    _camera->SetEnabled(true);
    EXPECT_EQ(Camera::GetMain(), other);  // re-enabled cameras queue behind
    GameObject::Destroy(second);
    Engine::GetSharedInstance().FlushDestroyed();
    EXPECT_EQ(Camera::GetMain(), _camera);
}

TEST_F(RenderTest, ComponentsLoadTheirSceneProperties) {
    // Errors the test causes on purpose are announced before the loads that log them.
    _game.ExpectError("orthographicSize must be positive");
    _game.ExpectError("maxParticles must be between 0 and 10000");
    _game.ExpectError("\"lifetime\" must be a number or [min, max]");
    LoadContext ctx("Scenes/Test.json");
    auto sprite = ComponentRegistry::Create("SpriteRenderer");
    ASSERT_NE(sprite, nullptr);
    sprite->Load(nlohmann::json::parse(R"({"sprite": "Sprites/RenderTest/NoSuchPicture", "color": [1, 0, 0, 0.5],
        "flipX": true, "flipY": true, "sortingOrder": 7})"),
                 ctx);
    auto* sr = static_cast<SpriteRenderer*>(sprite.get());
    ASSERT_NE(sr->GetSprite(), nullptr);
    // A picture that cannot be found still gives a sprite, marked as missing, so the component
    // does not end up with a null pointer. The problem goes to the log but not into the context's
    // count, which is still 1 after the camera's error.
    EXPECT_TRUE(sr->GetSprite()->IsMissing());
    EXPECT_TRUE(_game.GetLog().ContainsError("RESOURCES: not found: \"Sprites/RenderTest/NoSuchPicture\""));
    EXPECT_EQ(sr->GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(sr->IsFlipX());
    EXPECT_TRUE(sr->IsFlipY());
    EXPECT_EQ(sr->GetSortingOrder(), 7);

    auto camera = ComponentRegistry::Create("Camera");
    ASSERT_NE(camera, nullptr);
    camera->Load(nlohmann::json::parse(R"({"orthographicSize": 8.5, "backgroundColor": "#ff000080"})"), ctx);
    EXPECT_FLOAT_EQ(static_cast<Camera*>(camera.get())->GetOrthographicSize(), 8.5f);
    camera->Load(nlohmann::json::parse(R"({"orthographicSize": 0})"), ctx);
    // A size of 0 is replaced by 5 and does not keep the 8.5 loaded before it.
    EXPECT_FLOAT_EQ(static_cast<Camera*>(camera.get())->GetOrthographicSize(), 5);
    EXPECT_EQ(ctx.GetErrorCount(), 1);

    auto emitter = ComponentRegistry::Create("ParticleEmitter");
    ASSERT_NE(emitter, nullptr);
    emitter->Load(nlohmann::json::parse(R"({"rate": 4, "burst": 3, "lifetime": [0.5, 2], "speed": 3,
        "maxParticles": 20, "gravity": [0, -9.8], "startColor": [1, 1, 0], "endScale": 0, "sortingOrder": 2,
        "worldSpace": false, "duration": 1.5, "angle": 45, "spread": 30, "area": [2, 1]})"),
                  ctx);
    auto* pe = static_cast<ParticleEmitter*>(emitter.get());
    EXPECT_FLOAT_EQ(pe->_lifetimeMin, 0.5f);
    EXPECT_FLOAT_EQ(pe->_lifetimeMax, 2);
    // A single number stands for both ends of a range, so speed 3 sets minimum and maximum alike,
    // while the lifetime was given as a pair.
    EXPECT_FLOAT_EQ(pe->_speedMin, 3);
    EXPECT_FLOAT_EQ(pe->_speedMax, 3);
    EXPECT_EQ(pe->GetMaxParticles(), 20);
    EXPECT_EQ(pe->_gravity, (Vec2{0, -9.8f}));
    EXPECT_EQ(pe->GetSortingOrder(), 2);
    EXPECT_FALSE(pe->_isWorldSpace);
    EXPECT_EQ(ctx.GetErrorCount(), 1);
    emitter->Load(nlohmann::json::parse(R"({"lifetime": "long", "maxParticles": 1000000})"), ctx);
    // Two more errors on top of the first: the lifetime is a text, and 1,000,000 particles exceed
    // the limit. The limit is then applied in place of the number asked for.
    EXPECT_EQ(ctx.GetErrorCount(), 3);
    EXPECT_EQ(pe->GetMaxParticles(), 10000);

    EXPECT_TRUE(ComponentRegistry::IsRegistered("BoxCollider2D"));
    EXPECT_TRUE(ComponentRegistry::IsRegistered("PolygonCollider2D"));
}

TEST_F(RenderTest, InstantiateCopiesRenderState) {
    auto* sr = AddSprite("Original", &_spriteA, {0, 0, 0}, 4);
    sr->SetColor({0, 1, 0, 1});
    sr->SetFlipX(true);
    GameObject* copy = GameObject::Instantiate(sr->GetGameObject());
    auto* copied = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetSprite(), &_spriteA);
    EXPECT_EQ(copied->GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(copied->IsFlipX());
    EXPECT_EQ(copied->GetSortingOrder(), 4);
    Colorable* colorable = copied;
    colorable->SetColor({0, 0, 1, 0.5f});
    SpriteHolder* holder = copied;
    holder->SetSprite(&_spriteB);
    RenderSystem::GetSharedInstance().Render();
    ASSERT_EQ(_renderer->GetLastFrame().size(), 2u);
    EXPECT_EQ(_renderer->GetLastFrame()[1]._sprite, &_spriteB);
    EXPECT_EQ(_renderer->GetLastFrame()[1]._params._tint, (Color{0, 0, 1, 0.5f}));
}

class ParticleTest : public RenderTest {
protected:
    // Makes an emitter without chance: equal minimum and maximum values and no spread give four
    // identical particles, so exact positions can be expected. With rate 0 the burst is the sole
    // source. Tests adjust the fields first and then call Play, which emits the burst at once.
    ParticleEmitter* MakeEmitter(bool isWorldSpace) {
        GameObject* object = GameObject::Create("Fx");
        object->SetLocalPosition({1, 1, 0});
        auto* emitter = object->AddComponent<ParticleEmitter>();
        emitter->SetSprite(&_spriteA);
        emitter->_isWorldSpace = isWorldSpace;
        emitter->_rate = 0;
        emitter->_burst = 4;
        emitter->_lifetimeMin = emitter->_lifetimeMax = 1;
        emitter->_speedMin = emitter->_speedMax = 2;
        emitter->_angle = 90;
        emitter->_spread = 0;  // straight up
        emitter->_gravity = {0, -4};
        emitter->_startScale = 1;
        emitter->_endScale = 0;
        emitter->_startColor = {1, 1, 1, 1};
        emitter->_endColor = {1, 0, 0, 0};
        return emitter;
    }
};

TEST_F(ParticleTest, BurstFliesUnderGravityScalesFadesAndDies) {
    ParticleEmitter* emitter = MakeEmitter(true);
    emitter->Play();
    ASSERT_EQ(emitter->GetParticleCount(), 4);
    for (int i = 0; i < 5; ++i) emitter->Simulate(0.1f);
    // v = 2 - 4t, y = 1 + sum of steps (semi-implicit Euler at 0.1 s).
    Vec2 p = emitter->GetParticleWorldPosition(0);
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 1 + 0.1f * (1.6f + 1.2f + 0.8f + 0.4f + 0.0f), 1e-4f);
    EXPECT_NEAR(emitter->GetParticleScale(0), 0.5f, 1e-4f);
    EXPECT_NEAR(emitter->GetParticleColor(0).g, 0.5f, 1e-4f);

    RenderSystem::GetSharedInstance().Render();
    ASSERT_EQ(_renderer->GetLastFrame().size(), 4u);
    EXPECT_EQ(RenderSystem::GetSharedInstance().GetLastParticleCount(), 4);
    const Rect& d = _renderer->GetLastFrame()[0]._params._destination;
    EXPECT_NEAR(d.w, 50, 1e-3f);  // 1 unit sprite at half scale

    // A world-space particle stays where it is when the emitter moves; a local one follows.
    emitter->GetGameObject()->SetLocalPosition({-1, 1, 0});
    EXPECT_NEAR(emitter->GetParticleWorldPosition(0).x, 1, 1e-4f);
    for (int i = 0; i < 6; ++i) emitter->Simulate(0.1f);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    EXPECT_FALSE(emitter->IsAlive());

    ParticleEmitter* local = MakeEmitter(false);
    local->Play();
    local->GetGameObject()->SetLocalPosition({-2, 1, 0});
    EXPECT_NEAR(local->GetParticleWorldPosition(0).x, -2, 1e-4f);
}

// Numbers of a scene file beyond what an effect can use are held to its range as they are read
// (each logged), so none reaches a float-to-int conversion it overflows.
TEST_F(ParticleTest, ValuesBeyondTheirRangeAreClampedWhenRead) {
    _game.ExpectError("is beyond the range of a number");
    _game.ExpectError("is outside");
    LoadContext ctx("Scenes/Test.json");
    GameObject* object = GameObject::Create("Fx");
    auto* emitter = object->AddComponent<ParticleEmitter>();
    emitter->Load(nlohmann::json::parse(R"({"rate": 1e308, "burst": 2000000000, "duration": -1, "maxParticles": 50,
        "lifetime": [-1e308, 1e308], "speed": 1e308, "angle": -1e300, "gravity": [0, 1e308], "endScale": 1e30})"),
                  ctx);
    EXPECT_FLOAT_EQ(emitter->_rate, 10000);
    EXPECT_EQ(emitter->_burst, 10000);
    EXPECT_FLOAT_EQ(emitter->_duration, 0);
    EXPECT_FLOAT_EQ(emitter->_lifetimeMin, 0);
    EXPECT_FLOAT_EQ(emitter->_lifetimeMax, 3600);
    EXPECT_FLOAT_EQ(emitter->_speedMax, 100000);
    EXPECT_FLOAT_EQ(emitter->_angle, -36000);
    EXPECT_FLOAT_EQ(emitter->_gravity.y, 100000);
    EXPECT_FLOAT_EQ(emitter->_endScale, 100000);
    EXPECT_GE(ctx.GetErrorCount(), 9) << "every value moved is logged";
    emitter->SetSprite(&_spriteA);
    emitter->Play();
    for (int frame = 0; frame < 120; ++frame) emitter->Simulate(1.0f / 60);
    EXPECT_EQ(emitter->GetParticleCount(), 50) << "held by the emitter's capacity";
}

TEST_F(ParticleTest, RateDurationStopAndCapacity) {
    ParticleEmitter* emitter = MakeEmitter(true);
    emitter->_burst = 0;
    emitter->_rate = 10;
    emitter->_duration = 1;
    // Longer than the two simulated seconds, so no particle dies and the count equals the number
    // emitted.
    emitter->_lifetimeMin = emitter->_lifetimeMax = 5;
    emitter->Play();
    const ParticleEmitter::Particle* storage = &emitter->GetParticle(0);
    for (int i = 0; i < 60; ++i) emitter->Simulate(1.0f / 60);
    // One second at 10 per second. The tolerance of 1 allows for rounding in the 60 added time
    // steps.
    EXPECT_NEAR(emitter->GetParticleCount(), 10, 1);
    EXPECT_FALSE(emitter->IsPlaying());  // the duration has run out
    for (int i = 0; i < 60; ++i) emitter->Simulate(1.0f / 60);
    EXPECT_NEAR(emitter->GetParticleCount(), 10, 1);

    // Capacity caps emission, and the buffer is never reallocated.
    emitter->Clear();
    emitter->SetMaxParticles(8);
    // The address is read again after SetMaxParticles, because it is the buffer for the new
    // capacity that has to stay in place.
    storage = &emitter->GetParticle(0);
    emitter->_duration = 0;
    emitter->_rate = 1000;
    emitter->Play();
    // Half a second at 1000 per second asks for about 500 particles, far more than the 8 there is
    // room for.
    for (int i = 0; i < 30; ++i) emitter->Simulate(1.0f / 60);
    EXPECT_EQ(emitter->GetParticleCount(), 8);
    EXPECT_EQ(&emitter->GetParticle(0), storage);
    emitter->Stop();
    // Stop ends emission but leaves the existing particles to live out their time, so the emitter
    // is stopped and still alive.
    EXPECT_TRUE(emitter->IsAlive());
    EXPECT_EQ(emitter->GetParticleCount(), 8);

    // Deactivating clears; activating plays again (play on enable).
    emitter->GetGameObject()->SetActive(false);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    emitter->GetGameObject()->SetActive(true);
    EXPECT_TRUE(emitter->IsPlaying());
}

// Takes the first shared random value after a seed, seeds again, runs an emitter and takes the
// value once more. Had the emitter drawn from the shared sequence, the second value would come
// from further along. Game results thus do not depend on effects.
TEST_F(ParticleTest, UsesItsOwnRandomStream) {
    Random::Seed(77);
    float expected = Random::Value();
    Random::Seed(77);
    ParticleEmitter* emitter = MakeEmitter(true);
    // Directions, speeds from 0 to 2 and lifetimes from 1 to 3 now vary, so the emitter really
    // needs random numbers; with the fixed values the test would prove nothing.
    emitter->_spread = 360;
    emitter->_speedMin = 0;
    emitter->_lifetimeMax = 3;
    emitter->_rate = 50;
    emitter->Play();
    for (int i = 0; i < 30; ++i) emitter->Simulate(1.0f / 60);
    EXPECT_EQ(Random::Value(), expected);
    // Directions and lifetimes do vary.
    EXPECT_NE(emitter->GetParticle(0)._velocity, emitter->GetParticle(1)._velocity);
}

TEST_F(RenderTest, OverlaysDrawAfterTheWorldInTheirOrder) {
    AddSprite("World", &_spriteA, {0, 0, 0}, 100);
    std::vector<int> calls;
    RenderSystem::SetOverlayDrawer([&] {
        calls.push_back(0);
        _renderer->FillRect({0, 0, 10, 10}, Color::White());
    });
    int late = RenderSystem::AddOverlayDrawer(5, [&] { calls.push_back(5); });
    int selfRemoving = 0, addedWhileDrawing = 0;
    selfRemoving = RenderSystem::AddOverlayDrawer(-5, [&] {
        calls.push_back(-5);
        RenderSystem::RemoveOverlayDrawer(selfRemoving);
        addedWhileDrawing = RenderSystem::AddOverlayDrawer(1, [&] { calls.push_back(1); });
    });
    RenderSystem::GetSharedInstance().Render();
    EXPECT_EQ(calls, (std::vector<int>{-5, 0, 5}));
    ASSERT_EQ(_renderer->GetLastFrame().size(), 2u);
    EXPECT_EQ(_renderer->GetLastFrame()[0]._kind, Kind::Sprite);
    EXPECT_EQ(_renderer->GetLastFrame()[1]._kind, Kind::Fill);

    calls.clear();
    RenderSystem::GetSharedInstance().Render();
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 5}));

    // Setting again replaces the first drawer set this way; an empty one removes it.
    calls.clear();
    RenderSystem::SetOverlayDrawer([&] { calls.push_back(10); });
    RenderSystem::RemoveOverlayDrawer(late);
    RenderSystem::GetSharedInstance().Render();
    EXPECT_EQ(calls, (std::vector<int>{10, 1}));
    RenderSystem::SetOverlayDrawer(nullptr);
    calls.clear();
    RenderSystem::GetSharedInstance().Render();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    RenderSystem::RemoveOverlayDrawer(addedWhileDrawing);
    calls.clear();
    RenderSystem::GetSharedInstance().Render();
    EXPECT_TRUE(calls.empty());
}

TEST_F(RenderTest, SteadyFramesDoNotAllocate) {
#ifdef QUILLBY_SANITIZED
    GTEST_SKIP() << "allocations are counted in builds without sanitizers";
#endif
    for (int i = 0; i < 300; ++i) {
        auto* sr = AddSprite("S" + std::to_string(i), &_spriteA,
                             {float(i % 20) * 0.2f - 2, float(i / 20) * 0.5f - 4, float(i % 7)});
        sr->SetSortingOrder(i % 3);
    }
    ParticleEmitter* emitter = GameObject::Create("Fx")->AddComponent<ParticleEmitter>();
    emitter->SetSprite(&_spriteB);
    emitter->_rate = 60;
    emitter->_lifetimeMin = emitter->_lifetimeMax = 0.5f;
    emitter->Play();
    RenderSystem::SetOverlayDrawer([&] { _renderer->FillRect({0, 0, 1, 1}, Color::White()); });
    for (int i = 0; i < 60; ++i) {
        emitter->Simulate(1.0f / 60);
        RenderSystem::GetSharedInstance().Render();  // warms up every reused list
    }
    gAllocationCount = 0;
    gIsCountingAllocations = true;
    delete new std::string(100, 'x');  // the counter itself works
    EXPECT_GT(gAllocationCount.load(), 0);
    gAllocationCount = 0;
    for (int i = 0; i < 30; ++i) {
        emitter->Simulate(1.0f / 60);
        RenderSystem::GetSharedInstance().Render();
    }
    gIsCountingAllocations = false;
    RenderSystem::SetOverlayDrawer(nullptr);
    EXPECT_EQ(gAllocationCount.load(), 0);
    EXPECT_EQ(RenderSystem::GetSharedInstance().GetLastSpriteCount(), 300);
    EXPECT_GT(RenderSystem::GetSharedInstance().GetLastParticleCount(), 20);
}

}  // namespace
