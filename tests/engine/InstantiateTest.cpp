// Instantiate copies every scene setting of each engine component, and none of a live
// component's run-time state: listeners, press state, list membership.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessGame.h"

namespace {

// Every engine component with settings away from their defaults; the checks read them back.
const char* kTemplate = R"({"name": "Template", "components": [
    {"type": "RectTransform", "anchorMin": [0.1, 0.2], "anchorMax": [0.3, 0.4], "pivot": [0, 1], "sizeDelta": [70, 80]},
    {"type": "Canvas", "sortingOrder": 7, "renderMode": "World"},
    {"type": "CanvasGroup", "alpha": 0.25, "interactable": false, "blocksRaycasts": false},
    {"type": "Image", "sprite": "Sprites/UI/Icon_Coin", "color": [0.5, 0.25, 1, 0.75], "fillAmount": 0.4,
     "fillMethod": "Vertical", "fillOrigin": 1, "preserveAspect": true, "raycastTarget": false},
    {"type": "Button", "interactable": false, "normalColor": [0.9, 0.9, 0.9, 1], "pressedColor": [0.1, 0.2, 0.3, 1],
     "disabledColor": [0.4, 0.4, 0.4, 1]},
    {"type": "ScrollView", "horizontal": false, "movementType": "Clamped", "elasticity": 0.3, "inertia": false,
     "decelerationRate": 0.5, "clipping": false},
    {"type": "PointerArea"},
    {"type": "SpriteRenderer", "sprite": "Sprites/Board/Tile_0", "color": [1, 0, 0, 0.5], "flipX": true, "flipY": true,
     "sortingOrder": 4},
    {"type": "ParticleEmitter", "sprite": "Sprites/Fx/Fx_Coin", "sortingOrder": 3, "playOnEnable": false,
     "worldSpace": false, "duration": 2, "rate": 5, "burst": 6, "maxParticles": 40, "lifetime": [0.5, 1.5],
     "angle": 45, "spread": 30, "startScale": 2, "endScale": 0.5},
    {"type": "Camera", "orthographicSize": 9, "backgroundColor": [0.1, 0.2, 0.3, 1]},
    {"type": "AudioSource", "clip": "Audio/Sfx/Button", "volume": 0.3, "loop": true, "mute": true},
    {"type": "AnimationPlayer", "clips": [{"name": "Pulse", "length": 1, "tracks": [
        {"property": "scale", "keys": [[0, 1], [1, 2]]}]}]}],
  "children": [{"name": "Label", "components": [
    {"type": "Text", "text": "Hello", "font": "Fonts/NotoSans-Bold", "fontSize": 52, "color": [0, 1, 0, 1],
     "alignment": "LowerRight", "horizontalOverflow": "Overflow", "verticalOverflow": "Truncate",
     "lineSpacing": 1.5, "language": "ko", "raycastTarget": true}]}]})";

// Pairs a component type with the checks for its settings. The type name does three jobs in the
// test: it labels failures, looks the component up by name, and decides whether that lookup goes
// to the root or to the "Label" child.
struct SettingsCheck {
    const char* _type;
    // Receives the root of the object tree, for the template and for its copy alike. A check for a
    // component on a child has to find that child itself, as the Text entry does.
    std::function<void(const GameObject& copy)> _check;
};

const SettingsCheck kChecks[] = {
    {"RectTransform",
     [](const GameObject& o) {
         auto* c = o.GetComponent<RectTransform>();
         EXPECT_EQ(c->GetAnchorMin(), Vec2(0.1f, 0.2f));
         EXPECT_EQ(c->GetAnchorMax(), Vec2(0.3f, 0.4f));
         EXPECT_EQ(c->GetPivot(), Vec2(0, 1));
         EXPECT_EQ(c->GetSizeDelta(), Vec2(70, 80));
     }},
    {"Canvas",
     [](const GameObject& o) {
         auto* c = o.GetComponent<Canvas>();
         EXPECT_EQ(c->GetSortingOrder(), 7);
         EXPECT_EQ(c->GetRenderMode(), Canvas::RenderMode::World);
     }},
    {"CanvasGroup",
     [](const GameObject& o) {
         auto* c = o.GetComponent<CanvasGroup>();
         EXPECT_FLOAT_EQ(c->GetAlpha(), 0.25f);
         EXPECT_FALSE(c->IsInteractable());
         EXPECT_FALSE(c->GetBlocksRaycasts());
     }},
    {"Image",
     [](const GameObject& o) {
         auto* c = o.GetComponent<Image>();
         EXPECT_EQ(c->GetSprite(), Sprite::Get("Sprites/UI/Icon_Coin"));
         EXPECT_EQ(c->GetColor(), (Color{0.5f, 0.25f, 1, 0.75f}));
         EXPECT_FLOAT_EQ(c->GetFillAmount(), 0.4f);
         EXPECT_EQ(c->GetFillMethod(), Image::FillMethod::Vertical);
         EXPECT_EQ(c->GetFillOrigin(), 1);
         EXPECT_TRUE(c->IsPreserveAspect());
         EXPECT_FALSE(c->IsRaycastTarget());
     }},
    {"Button",
     [](const GameObject& o) {
         auto* c = o.GetComponent<Button>();
         EXPECT_FALSE(c->IsInteractable());
         EXPECT_EQ(c->GetNormalColor(), (Color{0.9f, 0.9f, 0.9f, 1}));
         EXPECT_EQ(c->GetPressedColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
         EXPECT_EQ(c->GetDisabledColor(), (Color{0.4f, 0.4f, 0.4f, 1}));
     }},
    {"ScrollView",
     [](const GameObject& o) {
         auto* c = o.GetComponent<ScrollView>();
         EXPECT_FALSE(c->IsHorizontal());
         EXPECT_TRUE(c->IsVertical());
         EXPECT_EQ(c->GetMovementType(), ScrollView::MovementType::Clamped);
         EXPECT_FLOAT_EQ(c->GetElasticity(), 0.3f);
         EXPECT_FALSE(c->IsInertia());
         EXPECT_FLOAT_EQ(c->GetDecelerationRate(), 0.5f);
         EXPECT_FALSE(c->IsClipping());
     }},
    {"SpriteRenderer",
     [](const GameObject& o) {
         auto* c = o.GetComponent<SpriteRenderer>();
         EXPECT_EQ(c->GetSprite(), Sprite::Get("Sprites/Board/Tile_0"));
         EXPECT_EQ(c->GetColor(), (Color{1, 0, 0, 0.5f}));
         EXPECT_TRUE(c->IsFlipX());
         EXPECT_TRUE(c->IsFlipY());
         EXPECT_EQ(c->GetSortingOrder(), 4);
     }},
    {"ParticleEmitter",
     [](const GameObject& o) {
         auto* c = o.GetComponent<ParticleEmitter>();
         EXPECT_EQ(c->GetSprite(), Sprite::Get("Sprites/Fx/Fx_Coin"));
         EXPECT_EQ(c->GetSortingOrder(), 3);
         EXPECT_FALSE(c->_isPlayOnEnable);
         EXPECT_FALSE(c->_isWorldSpace);
         EXPECT_FLOAT_EQ(c->_duration, 2);
         EXPECT_FLOAT_EQ(c->_rate, 5);
         EXPECT_EQ(c->_burst, 6);
         EXPECT_EQ(c->GetMaxParticles(), 40);
         EXPECT_FLOAT_EQ(c->_lifetimeMin, 0.5f);
         EXPECT_FLOAT_EQ(c->_lifetimeMax, 1.5f);
         EXPECT_FLOAT_EQ(c->_angle, 45);
         EXPECT_FLOAT_EQ(c->_spread, 30);
         EXPECT_FLOAT_EQ(c->_startScale, 2);
         EXPECT_FLOAT_EQ(c->_endScale, 0.5f);
     }},
    {"Camera",
     [](const GameObject& o) {
         auto* c = o.GetComponent<Camera>();
         EXPECT_FLOAT_EQ(c->GetOrthographicSize(), 9);
         EXPECT_EQ(c->GetBackgroundColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
     }},
    {"AudioSource",
     [](const GameObject& o) {
         auto* c = o.GetComponent<AudioSource>();
         EXPECT_EQ(c->GetClip(), AudioClip::Get("Audio/Sfx/Button"));
         EXPECT_FLOAT_EQ(c->GetVolume(), 0.3f);
         EXPECT_TRUE(c->IsLoop());
         EXPECT_TRUE(c->IsMute());
         EXPECT_FALSE(c->IsPlaying());
     }},
    {"AnimationPlayer",
     [](const GameObject& o) {
         auto* c = o.GetComponent<AnimationPlayer>();
         EXPECT_TRUE(c->HasClip("Pulse"));
         EXPECT_FLOAT_EQ(c->GetClipLength("Pulse"), 1);
     }},
    {"Text",
     [](const GameObject& o) {
         auto* c = o.Find("Label")->GetComponent<Text>();
         EXPECT_EQ(c->GetText(), "Hello");
         EXPECT_EQ(c->GetFont(), "Fonts/NotoSans-Bold");
         EXPECT_EQ(c->GetFontSize(), 52);
         EXPECT_EQ(c->GetColor(), (Color{0, 1, 0, 1}));
         EXPECT_EQ(c->GetAlignment(), Text::Alignment::LowerRight);
         EXPECT_EQ(c->GetHorizontalOverflow(), Text::HorizontalOverflow::Overflow);
         EXPECT_EQ(c->GetVerticalOverflow(), Text::VerticalOverflow::Truncate);
         EXPECT_FLOAT_EQ(c->GetLineSpacing(), 1.5f);
         EXPECT_EQ(c->GetLanguage(), "ko");
         EXPECT_TRUE(c->IsRaycastTarget());
     }},
};

// Loads the template, copies it and runs each check on both trees. Checking the original first
// tells the causes apart: if alpha is not 0.25 there, loading went wrong; if it is wrong on the
// copy alone, copying did.
TEST(InstantiateTest, CopiesKeepEverySceneSettingOfEachEngineComponent) {
    // Declared first, so it is destroyed last: the original, held by a unique_ptr further down,
    // goes while the game still exists.
    HeadlessGame game;
    LoadContext ctx("InstantiateTest");
    std::unique_ptr<GameObject> original = SceneLoader::BuildObject(nlohmann::json::parse(kTemplate), ctx);
    // A setting that failed to load could pass for a copying problem later, so the test stops here
    // on a load error.
    ASSERT_EQ(ctx.GetErrorCount(), 0);
    ASSERT_TRUE(original);
    GameObject* copy = GameObject::Instantiate(original.get());
    ASSERT_NE(copy, nullptr);
    for (const SettingsCheck& check : kChecks) {
        SCOPED_TRACE(check._type);
        // The name is wrapped in std::string because == on two const char* values would compare
        // addresses, not text.
        const GameObject& holder = std::string(check._type) == "Text" ? *copy->Find("Label") : *copy;
        // Guards the lambda below, which uses the component at once. A failure leaves the whole
        // test, so the entries after it are not run.
        ASSERT_NE(holder.GetComponentByName(check._type), nullptr);
        check._check(*original);  // the template holds the settings,
        check._check(*copy);      // and so does its copy
    }
    EXPECT_TRUE(game.GetLog().GetErrors().empty());
}

TEST(InstantiateTest, CopiesStartWithoutTheOriginalsRunTimeState) {
    HeadlessGame game;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Sprite* picture = Sprite::Get("Sprites/Board/Tile_0");
    GameObject* original = GameObject::Create("Original");
    auto* button = original->AddComponent<Button>();
    button->AddListener([] {});
    auto* area = original->AddComponent<PointerArea>();
    area->AddClickListener([](Vec2) {});
    auto* sprite = original->AddComponent<SpriteRenderer>();
    sprite->SetSprite(picture);
    size_t drawables = RenderSystem::GetSharedInstance().GetDrawableCount();
    size_t updatables = Engine::GetSharedInstance().GetUpdatableCount();

    GameObject* copy = GameObject::Instantiate(original);
    EXPECT_EQ(copy->GetComponent<Button>()->GetListenerCount(), 0u);
    EXPECT_FALSE(copy->GetComponent<PointerArea>()->IsPressHandler());
    // The copy joined the lists on its own: each draws and updates once, and the original leaving
    // them takes nothing of the copy with it.
    EXPECT_EQ(RenderSystem::GetSharedInstance().GetDrawableCount(), drawables + 1);
    EXPECT_EQ(Engine::GetSharedInstance().GetUpdatableCount(), updatables + 1);  // the Button
    GameObject::Destroy(original);
    game.Step();
    EXPECT_EQ(RenderSystem::GetSharedInstance().GetDrawableCount(), drawables);
    auto* null = static_cast<NullRenderer*>(Renderer::Get());
    game.Step();
    size_t drawn = 0;
    for (const auto& record : null->GetLastFrame())
        if (record._sprite == picture) ++drawn;
    EXPECT_EQ(drawn, 1u);
}

}  // namespace
