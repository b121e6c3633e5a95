// UI layout, canvas scaling, drawing and pointer routing through the null renderer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/HeadlessGame.h"

namespace {
using Kind = NullRenderer::DrawRecord::Kind;

constexpr Vec2 kReferenceScreen{1125, 2436};  // canvas scale 1: canvas units are screen pixels

struct RectDesc {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100}, position{0, 0};
};

std::string NameAt(Vec2 screenPoint) {
    GameObject* hit = UiEventSystem::Raycast(screenPoint);
    return hit ? hit->GetName() : "";
}

void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.h, expected.h, tolerance);
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseScreen(kReferenceScreen);
        UiEventSystem::GetSharedInstance().Reset();
        _canvasObject = GameObject::Create("Canvas");
        _canvas = _canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override { Renderer::Install(nullptr); }

    void UseScreen(Vec2 size) {
        auto renderer = std::make_unique<NullRenderer>(size);
        _renderer = renderer.get();
        Renderer::Install(std::move(renderer));
        Engine::GetSharedInstance().SetScreenSize(size);
    }

    GameObject* MakeRect(const std::string& name, GameObject* parent, const RectDesc& desc) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchorMin(desc.anchorMin);
        rt->SetAnchorMax(desc.anchorMax);
        rt->SetPivot(desc.pivot);
        rt->SetSizeDelta(desc.size);
        rt->SetAnchoredPosition(desc.position);
        return o;
    }

    Image* MakeImage(const std::string& name, GameObject* parent, const RectDesc& desc) {
        return MakeRect(name, parent, desc)->AddComponent<Image>();
    }

    Button* MakeButton(const std::string& name, GameObject* parent, const RectDesc& desc, int* clicks) {
        Image* image = MakeImage(name, parent, desc);
        auto* button = image->GetGameObject()->AddComponent<Button>();
        button->AddListener([clicks] { ++*clicks; });
        return button;
    }

    // The draw records of the last frame that came from an image with this colour.
    std::vector<NullRenderer::DrawRecord> RecordsTinted(Color color) const {
        std::vector<NullRenderer::DrawRecord> found;
        for (const auto& r : _renderer->GetLastFrame()) {
            Color c = r._kind == Kind::Fill ? r._fillColor : r._params._tint;
            if (std::fabs(c.r - color.r) < 1e-3f && std::fabs(c.g - color.g) < 1e-3f &&
                std::fabs(c.b - color.b) < 1e-3f && std::fabs(c.a - color.a) < 1e-3f)
                found.push_back(r);
        }
        return found;
    }

    HeadlessGame _game;
    NullRenderer* _renderer = nullptr;
    GameObject* _canvasObject = nullptr;
    Canvas* _canvas = nullptr;
};

TEST_F(UiTest, AnchorsPivotAndSizeLayOutRectsInCanvasUnits) {
    struct Case {
        const char* name;
        RectDesc desc;
        Rect expected;  // canvas units, bottom-left corner
    };
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}}, {462.5f, 1168, 200, 100}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}}, {10, 20, 100, 50}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}}, {1015, 2366, 100, 50}},
        {"pivot off centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {200, 100}, {0, 0}}, {512.5f, 1118, 200, 100}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}}, {50, 100, 1025, 2236}},
        {"stretched across, bottom pivot", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 80}, {0, 30}}, {0, 1248, 1125, 80}},
        {"stretched band moved right",
         {{0, 0.25f}, {1, 0.75f}, {0.5f, 0.5f}, {-200, 0}, {40, 0}},
         {140, 609, 925, 1218}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = MakeRect(c.name, _canvasObject, c.desc);
        ExpectRectNear(o->GetComponent<RectTransform>()->GetCanvasRect(), c.expected);
        ExpectRectNear(o->GetComponent<RectTransform>()->GetScreenRect(), c.expected);  // scale 1
    }

    // Children lay out in their parent's rect, after the parent's scale about its pivot.
    GameObject* panel =
        MakeRect("Panel", _canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0}});
    GameObject* corner = MakeRect("Corner", panel, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {50, 50}, {0, 0}});
    GameObject* plain = GameObject::Create("NoRect", panel);  // stretches over the parent
    GameObject* inPlain = MakeRect("InPlain", plain, {{0, 1}, {0, 1}, {0, 1}, {10, 10}, {0, 0}});
    ExpectRectNear(corner->GetComponent<RectTransform>()->GetCanvasRect(), {737.5f, 993, 50, 50});
    ExpectRectNear(inPlain->GetComponent<RectTransform>()->GetCanvasRect(), {362.5f, 1408, 10, 10});
    panel->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(corner->GetComponent<RectTransform>()->GetCanvasRect(), {650, 1105.5f, 25, 25});

    // The anchored position is the local position: moving the object (as a tween does) moves the rect.
    panel->SetLocalScale({1, 1, 1});
    panel->SetLocalPosition({100, -50, 0});
    EXPECT_EQ(panel->GetComponent<RectTransform>()->GetAnchoredPosition(), (Vec2{100, -50}));
    ExpectRectNear(corner->GetComponent<RectTransform>()->GetCanvasRect(), {837.5f, 943, 50, 50});

    // Canvas positions (the UI's world positions) go through anchors, pivots and scales.
    panel->SetLocalScale({2, 2, 1});
    auto* cornerRect = corner->GetComponent<RectTransform>();
    Vec2 p = cornerRect->GetCanvasPosition();
    EXPECT_NEAR(p.x, 662.5f + 400, 0.01f);
    EXPECT_NEAR(p.y, 1168 - 400, 0.01f);
    cornerRect->SetCanvasPosition({100, 200});
    Vec2 moved = cornerRect->GetCanvasPosition();
    EXPECT_NEAR(moved.x, 100, 0.01f);
    EXPECT_NEAR(moved.y, 200, 0.01f);
}

TEST_F(UiTest, CanvasScalesByScreenHeightAndCentresHorizontally) {
    struct Case {
        Vec2 screen;
        float scale;
        float offsetX;
    };
    const Case cases[] = {
        {{1125, 2436}, 1, 0},
        {{562.5f, 1218}, 0.5f, 0},
        {{1080, 1920}, 1920.0f / 2436, (1080 - 1125 * 1920.0f / 2436) / 2},
        {{2000, 2436}, 1, 437.5f},  // wider than the reference: bars at the sides
    };
    Image* corner = MakeImage("BottomLeft", _canvasObject, {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {0, 0}});
    corner->SetColor({1, 0, 0, 1});
    GameObject* topRight = MakeRect("TopRight", _canvasObject, {{1, 1}, {1, 1}, {1, 1}, {100, 200}, {0, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        UseScreen(c.screen);
        EXPECT_NEAR(Canvas::GetScreenScale(), c.scale, 1e-5f);
        ExpectRectNear(corner->GetGameObject()->GetComponent<RectTransform>()->GetScreenRect(),
                       {c.offsetX, 0, 100 * c.scale, 200 * c.scale});
        ExpectRectNear(topRight->GetComponent<RectTransform>()->GetScreenRect(),
                       {c.offsetX + 1025 * c.scale, 2236 * c.scale, 100 * c.scale, 200 * c.scale});
        Vec2 canvasPoint = Canvas::ScreenToCanvasPoint({c.offsetX + 1125 * c.scale * 0.5f, c.screen.y});
        EXPECT_NEAR(canvasPoint.x, 562.5f, 1e-3f);
        EXPECT_NEAR(canvasPoint.y, 2436, 1e-3f);
        Vec2 back = Canvas::CanvasToScreenPoint({100, 300});
        EXPECT_NEAR(back.x, c.offsetX + 100 * c.scale, 1e-3f);
        EXPECT_NEAR(back.y, 300 * c.scale, 1e-3f);

        // Drawn in renderer pixels, whose y runs down from the top.
        _game.Step();
        auto records = RecordsTinted({1, 0, 0, 1});
        ASSERT_EQ(records.size(), 1u);
        ExpectRectNear(records[0]._params._destination,
                       {c.offsetX, c.screen.y - 200 * c.scale, 100 * c.scale, 200 * c.scale}, 0.02f);
    }
}

TEST_F(UiTest, TopmostElementTakesThePointerAndBlocksWhatLiesBelow) {
    int clicks = 0;
    MakeButton("Button", _canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}}, &clicks);
    // A panel drawn after the button covers its right half.
    MakeImage("Panel", _canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {400, 400}, {0, 0}});
    const Vec2 leftHalf{462.5f, 1218}, rightHalf{662.5f, 1218}, nothing{100, 100};

    _game.Tap(rightHalf);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(NameAt(rightHalf), "Panel");
    _game.Tap(leftHalf);
    EXPECT_EQ(clicks, 1);

    // The pointer over any raycast target is over the UI; world input should ignore it.
    EXPECT_TRUE(UiEventSystem::IsPointerOverUi());
    Input::QueuePointer(InputEvent::Type::PointerMove, nothing);
    _game.Step();
    EXPECT_FALSE(UiEventSystem::IsPointerOverUi());

    // A canvas of a higher sorting order covers the whole lower canvas even when enabled first
    // in the tree, and a lower order stays beneath.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    MakeImage("Veil", overlay, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject* under = GameObject::Create("Under");
    under->AddComponent<Canvas>()->SetSortingOrder(-5);
    MakeImage("Back", under, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    _canvas->SetSortingOrder(0);
    _game.Tap(leftHalf);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(NameAt(leftHalf), "Veil");
    overlay->SetActive(false);
    _game.Tap(leftHalf);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(NameAt(nothing), "Back");

    // Drawing follows the same order: lower canvas, then this one (button before panel).
    _game.Step();
    std::vector<float> drawnWidths;
    for (const auto& r : _renderer->GetLastFrame()) drawnWidths.push_back(r._params._destination.w);
    EXPECT_EQ(drawnWidths, (std::vector<float>{1125, 400, 400}));
}

TEST_F(UiTest, PressReleaseClickAndDragFollowThePressedElement) {
    int clicks = 0;
    Button* button =
        MakeButton("Button", _canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}}, &clicks);
    const Vec2 centre{562.5f, 1218};

    // Released elsewhere, or dragged well away and back: no click.
    _game.Press(centre);
    EXPECT_TRUE(button->IsPressed());
    _game.Step();
    EXPECT_EQ(button->GetCurrentTint(), button->GetPressedColor());
    _game.Release({100, 100});
    EXPECT_FALSE(button->IsPressed());
    _game.Press(centre);
    _game.DragTo(centre + Vec2{150, 0});
    _game.Release(centre);
    EXPECT_EQ(clicks, 0);
    // A small wobble still clicks.
    _game.Press(centre);
    _game.DragTo(centre + Vec2{4, 3});
    _game.Release(centre + Vec2{4, 3});
    EXPECT_EQ(clicks, 1);

    // A pointer area reports down, drag, up and click with screen points, y up.
    GameObject* areaObject = MakeRect("Area", _canvasObject, {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0}});
    auto* area = areaObject->AddComponent<PointerArea>();
    std::vector<std::string> events;
    auto note = [&events](const char* kind) {
        return [&events, kind](Vec2 p) {
            events.push_back(std::string(kind) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        };
    };
    area->AddPointerDownListener(note("down"));
    area->AddDragListener(note("drag"));
    area->AddPointerUpListener(note("up"));
    area->AddClickListener(note("click"));
    _game.Swipe({50, 50}, {110, 170}, 2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"down 50,50", "drag 80,110", "drag 110,170", "up 110,170", "click 110,170"}));

    // Listeners are added at run time and not copied with the object.
    GameObject* copy = GameObject::Instantiate(button->GetGameObject(), _canvasObject);
    EXPECT_EQ(copy->GetComponent<Button>()->GetListenerCount(), 0u);
    EXPECT_EQ(GameObject::Instantiate(areaObject, _canvasObject)->GetComponent<PointerArea>()->IsPressHandler(), false);
}

TEST_F(UiTest, ButtonNotInteractableIgnoresClicksAndLooksDimmed) {
    int clicks = 0;
    Button* button =
        MakeButton("Button", _canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}}, &clicks);
    const Vec2 centre{562.5f, 1218};
    button->SetInteractable(false);
    _game.Tap(centre);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(RecordsTinted(button->GetDisabledColor()).size(), 1u);

    button->SetInteractable(true);
    _game.Tap(centre);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(RecordsTinted(button->GetNormalColor()).size(), 1u);

    // An inactive button does not click from scripts either.
    button->GetGameObject()->SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, BindAddsTheClickOrReportsTheMissingButtonByName) {
    int clicks = 0;
    Button* button =
        MakeButton("Button", _canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}}, &clicks);
    EXPECT_TRUE(Button::Bind(button, "Button", [&clicks] { clicks += 10; }));
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 11) << "bound beside the listener already there";

    _game.ExpectError("UI: no button \"Popup/OkButton\" to bind");
    EXPECT_FALSE(Button::Bind(nullptr, "Popup/OkButton", [&clicks] { ++clicks; }));
}

TEST_F(UiTest, CanvasGroupFadesBlocksAndDisablesItsSubtree) {
    int clicks = 0;
    Button* button =
        MakeButton("Button", _canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}}, &clicks);
    const Vec2 centre{562.5f, 1218};
    GameObject* popup = MakeRect("Popup", _canvasObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* group = popup->AddComponent<CanvasGroup>();
    Image* cover = MakeImage("Cover", popup, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    cover->SetColor({0, 0, 1, 0.5f});

    // The cover blocks the button below.
    _game.Tap(centre);
    EXPECT_EQ(clicks, 0);
    // With blocksRaycasts off the pointer passes through the whole group.
    group->SetBlocksRaycasts(false);
    _game.Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(NameAt({10, 10}), "");

    // Alpha multiplies down the tree.
    group->SetAlpha(0.5f);
    _game.Step();
    EXPECT_EQ(RecordsTinted({0, 0, 1, 0.25f}).size(), 1u);
    group->SetAlpha(0);
    _game.Step();
    EXPECT_EQ(RecordsTinted({0, 0, 1, 0.25f}).size(), 0u);

    // A group that is not interactable disables the buttons below it.
    button->GetGameObject()->SetParent(popup);
    group->SetAlpha(1);
    group->SetInteractable(false);
    cover->GetGameObject()->SetActive(false);
    group->SetBlocksRaycasts(true);
    _game.Tap(centre);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(RecordsTinted(button->GetDisabledColor()).size(), 1u);
}

TEST_F(UiTest, ScrollViewGlidesSlowsStopsAndSpringsBackFromTheEdge) {
    GameObject* scroll =
        MakeRect("Scroll", _canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 400}, {0, 0}});
    auto* view = scroll->AddComponent<ScrollView>();
    view->SetVertical(false);
    MakeImage("Viewport", scroll, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject* viewport = scroll->Find("Viewport");
    // Content 4000 wide, its left edge on the viewport's left edge.
    GameObject* content = MakeRect("Content", viewport, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {4000, 400}, {0, 0}});
    Image* card = MakeImage("Card", content, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {300, 300}, {1500, 0}});
    card->SetColor({0, 1, 0, 1});
    ASSERT_EQ(view->GetContentObject(), content);
    EXPECT_EQ(view->GetViewportObject(), viewport);

    // A quick drag to the left, then release: the content glides on, slower each frame, and stops.
    const Vec2 start{900, 1218};
    _game.Press(start);
    for (int i = 1; i <= 5; ++i) _game.DragTo(start - Vec2{40.0f * i, 0});
    EXPECT_NEAR(view->GetContentPosition().x, -200, 1e-3f);  // the content stays under the finger
    _game.Release(start - Vec2{200, 0});
    float speed = -view->GetVelocity().x;
    EXPECT_GT(speed, 1000);
    float previous = view->GetContentPosition().x;
    int frames = 0;
    while (view->GetVelocity().x != 0 && frames < 600) {
        _game.Step();
        ++frames;
        float now = view->GetContentPosition().x;
        if (view->GetVelocity().x != 0) {
            EXPECT_LT(now, previous);
        }
        EXPECT_LT(-view->GetVelocity().x, speed);
        speed = -view->GetVelocity().x;
        previous = now;
    }
    EXPECT_LT(frames, 600);
    EXPECT_GT(frames, 30);
    _game.Step(5);
    EXPECT_EQ(view->GetContentPosition().x, previous);

    // Content clipped to the viewport: drawn with the clip set, not hit outside it.
    view->SetContentPosition({-1400, 0});  // card at x 100..400 of the viewport, i.e. 162.5..462.5
    _game.Step();
    auto records = RecordsTinted({0, 1, 0, 1});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]._isClipped);
    ExpectRectNear(records[0]._clip, {62.5f, 1018, 1000, 400});
    EXPECT_EQ(NameAt({300, 1218}), "Card");
    view->SetContentPosition({-1550, 0});  // the card's left 50 units now lie outside the viewport
    EXPECT_EQ(NameAt({50, 1218}), "");

    // Pulled past the left edge (elastic), it springs back to the edge once released.
    view->SetContentPosition({0, 0});
    _game.Press(start);
    _game.DragTo(start + Vec2{100, 0});
    _game.DragTo(start + Vec2{300, 0});
    float pulled = view->GetContentPosition().x;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 290);  // resists
    _game.Release(start + Vec2{300, 0});
    _game.StepSeconds(1);
    EXPECT_NEAR(view->GetContentPosition().x, 0, 0.5f);
    EXPECT_EQ(view->GetVelocity().x, 0);

    // A press stops a glide at once.
    view->SetVelocity({-3000, 0});
    _game.Step(3);
    _game.Press(start);
    EXPECT_EQ(view->GetVelocity().x, 0);
    _game.Release(start);
}

TEST_F(UiTest, ImageFillAspectAndNativeSizeShapeTheDrawnRect) {
    _game.ExpectError("fillMethod must be");
    _game.ExpectError("fillOrigin must be 0 or 1");
    Sprite sprite("Test/Bar");
    sprite._sourceSize = {200, 50};
    Image* image = MakeImage("Bar", _canvasObject, {{0, 0}, {0, 0}, {0, 0}, {400, 100}, {100, 100}});
    image->SetSprite(&sprite);
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect destination;  // renderer pixels, y down (screen height 2436)
        Rect sourceUv;
    };
    const Case cases[] = {
        {"full", Image::FillMethod::Horizontal, 0, 1, {100, 2236, 400, 100}, {0, 0, 1, 1}},
        {"quarter from the left", Image::FillMethod::Horizontal, 0, 0.25f, {100, 2236, 100, 100}, {0, 0, 0.25f, 1}},
        {"quarter from the right",
         Image::FillMethod::Horizontal,
         1,
         0.25f,
         {400, 2236, 100, 100},
         {0.75f, 0, 0.25f, 1}},
        {"bottom 40 %", Image::FillMethod::Vertical, 0, 0.4f, {100, 2296, 400, 40}, {0, 0.6f, 1, 0.4f}},
        {"top 40 %", Image::FillMethod::Vertical, 1, 0.4f, {100, 2236, 400, 40}, {0, 0, 1, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        _game.Step();
        ASSERT_EQ(_renderer->GetLastFrame().size(), 1u);
        const auto& record = _renderer->GetLastFrame()[0];
        EXPECT_EQ(record._kind, Kind::Sprite);
        EXPECT_EQ(record._sprite, &sprite);
        ExpectRectNear(record._params._destination, c.destination);
        ExpectRectNear(record._params._sourceUv, c.sourceUv, 1e-5f);
    }
    image->SetFillAmount(0);
    _game.Step();
    EXPECT_TRUE(_renderer->GetLastFrame().empty());

    // preserveAspect fits 4:1 into a 400 x 400 rect, centred; native size takes the source size.
    image->SetFillAmount(1);
    image->GetGameObject()->GetComponent<RectTransform>()->SetSizeDelta({400, 400});
    image->SetPreserveAspect(true);
    _game.Step();
    ExpectRectNear(_renderer->GetLastFrame()[0]._params._destination, {100, 2436 - 100 - 250, 400, 100});
    auto* rt = image->GetGameObject()->GetComponent<RectTransform>();
    rt->SetAnchorMax({1, 1});
    image->SetNativeSize();
    EXPECT_EQ(rt->GetSizeDelta(), (Vec2{200, 50}));
    EXPECT_EQ(rt->GetAnchorMax(), rt->GetAnchorMin());

    // Scene data: unknown names are reported, not guessed.
    LoadContext ctx("Scenes/Test.json");
    Image loaded;
    loaded.Load({{"fillMethod", "Radial360"}, {"fillAmount", 2.0}, {"fillOrigin", 3}}, ctx);
    EXPECT_EQ(ctx.GetErrorCount(), 2);
    EXPECT_EQ(loaded.GetFillMethod(), Image::FillMethod::Horizontal);
    EXPECT_EQ(loaded.GetFillAmount(), 1);
    EXPECT_EQ(loaded.GetFillOrigin(), 0);
}

TEST_F(UiTest, SceneDataPicksChoicesByName) {
    _game.ExpectError("alignment must be");
    _game.ExpectError("verticalOverflow must be");
    _game.ExpectError("field \"movementType\": expected a text");
    LoadContext ctx("Scenes/Test.json");
    Canvas canvas;
    canvas.Load({{"renderMode", "World"}}, ctx);
    EXPECT_EQ(canvas.GetRenderMode(), Canvas::RenderMode::World);
    ScrollView scroll;
    scroll.Load({{"movementType", "Unrestricted"}}, ctx);
    EXPECT_EQ(scroll.GetMovementType(), ScrollView::MovementType::Unrestricted);
    scroll.Load({{"movementType", "Clamped"}}, ctx);
    EXPECT_EQ(scroll.GetMovementType(), ScrollView::MovementType::Clamped);
    Image image;
    image.Load({{"fillMethod", "Vertical"}}, ctx);
    EXPECT_EQ(image.GetFillMethod(), Image::FillMethod::Vertical);
    Text text;
    text.Load({{"alignment", "LowerRight"}, {"horizontalOverflow", "Overflow"}, {"verticalOverflow", "Truncate"}}, ctx);
    EXPECT_EQ(text.GetAlignment(), Text::Alignment::LowerRight);
    EXPECT_EQ(text.GetHorizontalOverflow(), Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(text.GetVerticalOverflow(), Text::VerticalOverflow::Truncate);
    EXPECT_EQ(ctx.GetErrorCount(), 0);

    // A name of another choice, or of another case, is reported and changes nothing.
    text.Load({{"alignment", "lowerRight"}, {"verticalOverflow", "Wrap"}}, ctx);
    scroll.Load({{"movementType", 1}}, ctx);
    EXPECT_EQ(ctx.GetErrorCount(), 3);
    EXPECT_EQ(text.GetAlignment(), Text::Alignment::LowerRight);
    EXPECT_EQ(text.GetVerticalOverflow(), Text::VerticalOverflow::Truncate);
    EXPECT_EQ(scroll.GetMovementType(), ScrollView::MovementType::Clamped);
}

TEST_F(UiTest, WorldCanvasFollowsItsObjectThroughTheCamera) {
    // No camera: nothing to see it through, so nothing drawn and nothing hit.
    GameObject* ride = GameObject::Create("Ride");
    ride->SetLocalPosition({1, 2, 0});
    GameObject* label = GameObject::Create("Canvas", ride);
    label->SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units = 1 world unit
    auto* canvas = label->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::World);
    label->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
    Image* tag = MakeImage("Tag", label, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    tag->SetColor({1, 1, 0, 1});
    _game.Step();
    EXPECT_TRUE(RecordsTinted({1, 1, 0, 1}).empty());
    EXPECT_EQ(NameAt({100, 100}), "");

    // Camera of half height 5 on a 2436-pixel output: 243.6 pixels per world unit.
    GameObject::Create("Main Camera")->AddComponent<Camera>()->SetOrthographicSize(5);
    const float ppu = 243.6f;
    _game.Step();
    auto records = RecordsTinted({1, 1, 0, 1});
    ASSERT_EQ(records.size(), 1u);
    Vec2 centre{562.5f + 1 * ppu, 1218 + 2 * ppu};
    ExpectRectNear(records[0]._params._destination, {centre.x - ppu, 2436 - centre.y - 0.5f * ppu, 2 * ppu, ppu},
                   0.05f);
    EXPECT_EQ(NameAt(centre), "Tag");
    // It moves with its object, and screen canvases still lie above it.
    ride->SetLocalPosition({-1, 2, 0});
    EXPECT_EQ(NameAt(centre), "");
    EXPECT_EQ(NameAt(centre - Vec2{2 * ppu, 0}), "Tag");
    MakeImage("Veil", _canvasObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    EXPECT_EQ(NameAt(centre - Vec2{2 * ppu, 0}), "Veil");
}
}  // namespace

// Canvases keep their graphics and pointer targets in lists in tree order; the lists follow
// enabling, activation, destruction, re-parenting and sibling order.
class UiListTest : public UiTest {
protected:
    static constexpr Vec2 kCentre{562.5f, 1218};

    // A full-canvas image named after itself, told apart in draw records by its red channel.
    Image* MakeLayer(const std::string& name, GameObject* parent) {
        Image* image = MakeImage(name, parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        image->SetColor({static_cast<float>(_layerNames.size() + 1) / 16.0f, 0, 0, 1});
        _layerNames.push_back(name);
        return image;
    }

    static std::string Names(const std::vector<GameObject*>& objects) {
        std::string out;
        for (const GameObject* o : objects) out += (out.empty() ? "" : " ") + o->GetName();
        return out;
    }

    // One frame; then the canvas's graphics in list order and the layers drawn, in draw order.
    std::string GraphicList() {
        _game.Step();
        std::vector<GameObject*> objects;
        for (const UiGraphic* g : _canvas->GetGraphicList()) objects.push_back(g->GetGameObject());
        return Names(objects);
    }
    std::string Drawn() const {
        std::string out;
        for (const auto& r : _renderer->GetLastFrame()) {
            auto index = static_cast<size_t>(std::lround(r._fillColor.r * 16.0f)) - 1;
            if (r._kind != Kind::Fill || index >= _layerNames.size()) continue;
            out += (out.empty() ? "" : " ") + _layerNames[index];
        }
        return out;
    }

    std::vector<std::string> _layerNames;
};

TEST_F(UiListTest, ElementsJoinAndLeaveInTreeOrderAndDrawAndHitThatWay) {
    Image* a = MakeLayer("A", _canvasObject);
    Image* b = MakeLayer("B", _canvasObject);
    Image* c = MakeLayer("C", a->GetGameObject());
    EXPECT_EQ(GraphicList(), "A C B");
    EXPECT_EQ(Drawn(), "A C B");
    EXPECT_EQ(NameAt(kCentre), "B");

    b->SetEnabled(false);
    EXPECT_EQ(GraphicList(), "A C");
    EXPECT_EQ(Drawn(), "A C");
    EXPECT_EQ(NameAt(kCentre), "C");
    b->SetEnabled(true);
    EXPECT_EQ(GraphicList(), "A C B");

    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(GraphicList(), "B");
    EXPECT_EQ(Drawn(), "B");
    a->GetGameObject()->SetActive(true);

    // Reordering siblings and moving to another parent re-sort the lists.
    b->GetGameObject()->SetSiblingIndex(0);
    EXPECT_EQ(GraphicList(), "B A C");
    EXPECT_EQ(Drawn(), "B A C");
    EXPECT_EQ(NameAt(kCentre), "C");
    c->GetGameObject()->SetParent(b->GetGameObject());
    EXPECT_EQ(GraphicList(), "B C A");
    EXPECT_EQ(Drawn(), "B C A");
    EXPECT_EQ(NameAt(kCentre), "A");

    // A graphic that is no raycast target still draws but lets the pointer through.
    a->SetRaycastTarget(false);
    EXPECT_EQ(NameAt(kCentre), "C");
    EXPECT_EQ(GraphicList(), "B C A");

    // A pointer area is a target without drawing.
    GameObject* areaObject = MakeRect("Area", _canvasObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* area = areaObject->AddComponent<PointerArea>();
    EXPECT_EQ(NameAt(kCentre), "Area");
    area->SetEnabled(false);
    EXPECT_EQ(NameAt(kCentre), "C");
    area->SetEnabled(true);

    // Destroyed: gone at once from view and from hits, and from the lists at the end of the frame.
    GameObject::Destroy(areaObject);
    GameObject::Destroy(b->GetGameObject());
    EXPECT_EQ(NameAt(kCentre), "");
    _game.Step();
    EXPECT_EQ(Drawn(), "A");
    EXPECT_EQ(GraphicList(), "A");
}

TEST_F(UiListTest, ADisabledCanvasBelowAnotherHidesItsTreeFromDrawingAndThePointer) {
    MakeLayer("A", _canvasObject);
    Image* panel = MakeLayer("Panel", _canvasObject);
    MakeLayer("Inside", panel->GetGameObject());
    Canvas* nested = panel->GetGameObject()->AddComponent<Canvas>();
    EXPECT_EQ(GraphicList(), "A Panel Inside") << "enabled, it is drawn with the outer canvas";
    EXPECT_EQ(Drawn(), "A Panel Inside");
    EXPECT_EQ(NameAt(kCentre), "Inside");

    nested->SetEnabled(false);
    EXPECT_EQ(GraphicList(), "A");
    EXPECT_EQ(Drawn(), "A");
    EXPECT_EQ(NameAt(kCentre), "A");
    nested->SetEnabled(true);
    EXPECT_EQ(GraphicList(), "A Panel Inside");
}

TEST_F(UiListTest, InstantiatedCopiesJoinOnlyTheirOwnCanvasLists) {
    Image* a = MakeLayer("A", _canvasObject);
    MakeLayer("B", a->GetGameObject());
    GameObject* otherObject = GameObject::Create("Other");
    auto* other = otherObject->AddComponent<Canvas>();
    other->SetSortingOrder(1);
    EXPECT_EQ(GraphicList(), "A B");
    const std::vector<UiGraphic*> before = _canvas->GetGraphicList();

    GameObject* copy = GameObject::Instantiate(a->GetGameObject(), otherObject);
    EXPECT_EQ(GraphicList(), "A B");
    EXPECT_EQ(_canvas->GetGraphicList(), before);
    ASSERT_EQ(other->GetGraphicList().size(), 2u);
    EXPECT_EQ(other->GetGraphicList()[0], copy->GetComponent<UiGraphic>());
    EXPECT_EQ(other->GetGraphicList()[1]->GetGameObject()->GetParent(), copy);
    EXPECT_EQ(Drawn(), "A B A B");
    EXPECT_EQ(NameAt(kCentre), "B");
    EXPECT_EQ(UiEventSystem::Raycast(kCentre)->GetParent(), copy);

    // A disabled original leaves only its own lists.
    a->SetEnabled(false);
    EXPECT_EQ(GraphicList(), "B");
    EXPECT_EQ(other->GetGraphicList().size(), 2u);
}

TEST_F(UiListTest, ClipEndsWithTheClippedContentAndFollowsItWhenReparented) {
    GameObject* scroll =
        MakeRect("Scroll", _canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0}});
    scroll->AddComponent<ScrollView>();
    MakeLayer("Viewport", scroll);
    GameObject* content = MakeRect("Content", scroll->Find("Viewport"), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Image* inside = MakeLayer("Inside", content);
    MakeLayer("After", _canvasObject);
    EXPECT_EQ(GraphicList(), "Viewport Inside After");
    std::vector<bool> clipped;
    for (const auto& r : _renderer->GetLastFrame()) clipped.push_back(r._isClipped);
    // The viewport clips from its own graphic on, and the clip ends after its subtree.
    EXPECT_EQ(clipped, (std::vector<bool>{true, true, false}));
    // Outside the viewport the full-canvas image is hidden from the pointer by the clip.
    EXPECT_EQ(NameAt({100, 100}), "After");
    inside->GetGameObject()->SetSiblingIndex(0);
    EXPECT_EQ(NameAt(kCentre), "After");

    // Moved out of the scroll view, it is neither clipped nor under the viewport any more.
    inside->GetGameObject()->SetParent(_canvasObject);
    EXPECT_EQ(GraphicList(), "Viewport After Inside");
    clipped.clear();
    for (const auto& r : _renderer->GetLastFrame()) clipped.push_back(r._isClipped);
    EXPECT_EQ(clipped, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(NameAt({100, 100}), "Inside");
}
