// The UI report's figures (sizes in points, contrast, hit rects, what counts as visible) and the
// layout rules it checks (raycast padding, safe-area insets) on a small canvas of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiReport.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr Vec2 kReferenceScreen{1125, 2436};  // canvas scale 1

Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

class UiReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Renderer::Install(std::make_unique<NullRenderer>(kReferenceScreen));
        Engine::GetSharedInstance().SetScreenSize(kReferenceScreen);
        UiEventSystem::GetSharedInstance().Reset();
        _canvasObject = GameObject::Create("Canvas");
        _canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        Canvas::SetSafeAreaInsets(0, 0);
        Renderer::Install(nullptr);
    }

    GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 position) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return o;
    }
    Text* MakeLabel(const std::string& name, GameObject* parent, int fontSize, Vec2 position) {
        auto* text = MakeRect(name, parent, {0.5f, 0.5f}, {400, 100}, position)->AddComponent<Text>();
        text->SetText("Label");
        text->SetFontSize(fontSize);
        return text;
    }

    HeadlessGame _game;
    GameObject* _canvasObject = nullptr;
};

TEST_F(UiReportTest, ContrastFollowsWcagAndLargeBoldTextNeedsLess) {
    struct Case {
        Color p, q;
        float ratio;
    };
    const Case cases[] = {
        {Rgb(255, 255, 255), Rgb(0, 0, 0), 21.0f},       {Rgb(255, 255, 255), Rgb(255, 255, 255), 1.0f},
        {Rgb(118, 118, 118), Rgb(255, 255, 255), 4.54f},  // the lightest grey that passes on white
        {Rgb(255, 255, 255), Rgb(255, 181, 60), 1.76f},   // white on the selected tab's yellow
        {Rgb(58, 44, 90), Rgb(255, 181, 60), 7.07f},      // the dark ink on it
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(UiReport::ContrastRatio(c.p, c.q), c.ratio, 0.02f);
        EXPECT_NEAR(UiReport::ContrastRatio(c.q, c.p), c.ratio, 0.02f);
    }
    EXPECT_EQ(UiReport::RequiredContrast(14, true), 3.0f);
    EXPECT_EQ(UiReport::RequiredContrast(13.9f, true), 4.5f);
    EXPECT_EQ(UiReport::RequiredContrast(17.9f, false), 4.5f);
    EXPECT_EQ(UiReport::RequiredContrast(18, false), 3.0f);
}

TEST_F(UiReportTest, BackgroundIsTheCommonestColourAroundTheTextLeavingOutTheGlyphs) {
    // A 20 x 12 frame: blue, a white glyph block inside the text rect, a red stripe at the far left.
    constexpr int w = 20, h = 12;
    std::vector<uint8_t> frame(w * h * 4);
    auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &frame[static_cast<size_t>((y * w + x) * 4)];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set(x, y, x < 2 ? 200 : 40, 40, x < 2 ? 40 : 200);
    for (int y = 4; y < 8; ++y)
        for (int x = 6; x < 14; ++x) set(x, y, 255, 255, 255);
    Color behind;
    ASSERT_TRUE(UiReport::DominantColorAround(frame.data(), w, h, w * 4, {5, 3, 10, 6}, 3, Rgb(255, 255, 255), behind));
    EXPECT_NEAR(behind.r, 40 / 255.0f, 1e-3f);
    EXPECT_NEAR(behind.b, 200 / 255.0f, 1e-3f);
    // White text on white reads as its own colour (1:1), not as the nearest other colour.
    for (int y = 0; y < h; ++y)
        for (int x = 2; x < w; ++x) set(x, y, 255, 255, 255);
    ASSERT_TRUE(UiReport::DominantColorAround(frame.data(), w, h, w * 4, {5, 3, 10, 6}, 3, Rgb(255, 255, 255), behind));
    EXPECT_NEAR(UiReport::ContrastRatio(behind, Rgb(255, 255, 255)), 1.0f, 1e-3f);
    // Nothing of the frame around the rect: no colour.
    EXPECT_FALSE(UiReport::DominantColorAround(frame.data(), w, h, w * 4, {40, 40, 5, 5}, 2, Rgb(0, 0, 0), behind));

    // A thick black outline around the glyphs on blue: the outline is left out as the glyphs are.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool isGlyph = x >= 6 && x < 14 && y >= 4 && y < 8;
            bool isOutline = !isGlyph && x >= 3 && x < 17 && y >= 1 && y < 11;
            set(x, y,
                isGlyph     ? 255
                : isOutline ? 0
                            : 40,
                isGlyph     ? 255
                : isOutline ? 0
                            : 40,
                isGlyph     ? 255
                : isOutline ? 0
                            : 200);
        }
    const Color black = Rgb(0, 0, 0);
    ASSERT_TRUE(UiReport::DominantColorAround(frame.data(), w, h, w * 4, {5, 3, 10, 6}, 3, Rgb(255, 255, 255), behind));
    EXPECT_EQ(UiReport::ContrastRatio(behind, black), 1.0f);
    ASSERT_TRUE(
        UiReport::DominantColorAround(frame.data(), w, h, w * 4, {5, 3, 10, 6}, 3, Rgb(255, 255, 255), behind, &black));
    EXPECT_NEAR(behind.b, 200 / 255.0f, 1e-3f);
}

TEST_F(UiReportTest, ReportsTheSizeBestFitDrawsAndTheOutline) {
    Text* label = MakeLabel("Fitted", _canvasObject, 60, {0, 0});
    label->SetText("A label far too long for its rect");
    label->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    label->SetBestFit(true);
    label->SetOutline(Rgb(0, 0, 0), 3);
    _game.Step();
    UiReport::Report report = UiReport::Measure();
    ASSERT_EQ(report._labelList.size(), 1u);
    EXPECT_EQ(report._labelList[0]._fontSize, 60);
    EXPECT_LT(report._labelList[0]._canvasSize, 60);
    EXPECT_FLOAT_EQ(report._labelList[0]._canvasSize, label->GetAppliedFontSize());
    EXPECT_TRUE(report._labelList[0]._hasOutline);
    const std::vector<std::string> lines = UiReport::ToJsonLines(report);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("\"outline\":\"#000000\""), std::string::npos) << lines[1];
}

TEST_F(UiReportTest, MeasuresVisibleLabelsAndEnabledButtonsInPoints) {
    GameObject* panel = MakeRect("Panel", _canvasObject, {0.5f, 0.5f}, {1125, 2436}, {0, 0});
    Text* big = MakeLabel("Big", panel, 42, {0, 600});  // 14 pt
    big->SetColor(Rgb(255, 255, 255));
    GameObject* scaled = MakeRect("Scaled", panel, {0.5f, 0.5f}, {400, 100}, {0, 300});
    scaled->SetLocalScale({0.5f, 0.5f, 1});
    MakeLabel("Small", scaled, 54, {0, 0});  // 27 canvas units: 9 pt
    GameObject* faded = MakeRect("Faded", panel, {0.5f, 0.5f}, {400, 100}, {0, 0});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0);
    MakeLabel("Hidden", faded, 60, {0, 0});
    MakeLabel("Empty", panel, 60, {0, -200})->SetText(" ");

    GameObject* small = MakeRect("SmallButton", panel, {0.5f, 0.5f}, {100, 100}, {-300, -600});
    small->AddComponent<Image>();
    small->AddComponent<Button>();
    GameObject* padded = MakeRect("PaddedButton", panel, {0.5f, 0.5f}, {100, 100}, {300, -600});
    padded->AddComponent<Image>()->SetRaycastPadding(16);
    padded->AddComponent<Button>();
    GameObject* off = MakeRect("OffButton", panel, {0.5f, 0.5f}, {200, 200}, {0, -900});
    off->AddComponent<Image>();
    off->AddComponent<Button>()->SetInteractable(false);
    // A panel drawn after "Big" covers it: what the player sees there is the panel.
    GameObject* cover = MakeRect("Cover", _canvasObject, {0.5f, 0.5f}, {1125, 300}, {0, 600});
    cover->AddComponent<Image>();
    _game.Step();

    UiReport::Report report = UiReport::Measure();
    ASSERT_EQ(report._labelList.size(), 1u);
    const UiReport::Label& label = report._labelList[0];
    EXPECT_EQ(label._path, "Canvas/Panel/Scaled/Small");
    EXPECT_NEAR(label._canvasSize, 27, 0.01f);
    EXPECT_NEAR(label._points, 9, 0.01f);
    EXPECT_TRUE(label._isBold);          // the default face is bold
    EXPECT_FALSE(label._hasBackground);  // the null renderer keeps no frame

    ASSERT_EQ(report._targetList.size(), 2u);
    EXPECT_EQ(report._targetList[0]._path, "Canvas/Panel/SmallButton");
    EXPECT_NEAR(report._targetList[0]._heightPoints, 33.3f, 0.05f);
    EXPECT_EQ(report._targetList[1]._path, "Canvas/Panel/PaddedButton");
    EXPECT_NEAR(report._targetList[1]._widthPoints, 44, 0.01f);
    EXPECT_NEAR(report._targetList[1]._heightPoints, 44, 0.01f);

    // The padding takes presses too: 10 units outside the picture still hits the button.
    const Vec2 centre{562.5f + 300, 1218 - 600};
    EXPECT_EQ(UiEventSystem::Raycast(centre + Vec2{60, 0}), padded);
    EXPECT_EQ(UiEventSystem::Raycast(centre + Vec2{70, 0}), nullptr);

    cover->SetActive(false);
    _game.Step();
    report = UiReport::Measure();
    ASSERT_EQ(report._labelList.size(), 2u);
    EXPECT_EQ(report._labelList[0]._path, "Canvas/Panel/Big");
    EXPECT_NEAR(report._labelList[0]._points, 14, 0.01f);
    EXPECT_EQ(report._labelList[0]._requiredContrast, 3.0f);
}

TEST_F(UiReportTest, SafeAreaRectsKeepClearOfTheInsets) {
    GameObject* top = MakeRect("Top", _canvasObject, {0.5f, 1}, {300, 100}, {0, -50});
    GameObject* bottom = MakeRect("Bottom", _canvasObject, {0.5f, 0}, {300, 100}, {0, 50});
    GameObject* plain = MakeRect("Plain", _canvasObject, {0.5f, 1}, {300, 100}, {0, -50});
    for (GameObject* o : {top, bottom}) o->GetComponent<RectTransform>()->_isInSafeArea = true;
    auto rectOf = [](GameObject* o) { return o->GetComponent<RectTransform>()->GetCanvasRect(); };
    EXPECT_NEAR(rectOf(top).y + rectOf(top).h, 2436, 0.01f);  // no insets: as before
    Canvas::SetSafeAreaInsets(132, 102);                      // 44 and 34 pt
    EXPECT_NEAR(rectOf(top).y + rectOf(top).h, 2436 - 132, 0.01f);
    EXPECT_NEAR(rectOf(bottom).y, 102, 0.01f);
    EXPECT_NEAR(rectOf(plain).y + rectOf(plain).h, 2436, 0.01f);
    // Bad values from outside count as no inset.
    Canvas::SetSafeAreaInsets(-5, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Canvas::GetSafeAreaTop(), 0);
    EXPECT_EQ(Canvas::GetSafeAreaBottom(), 0);
    // A platform window's insets, in output pixels of the view, count in canvas units too.
    const float scale = Canvas::GetScreenScale();
    Engine::GetSharedInstance().SetSafeAreaInsets({132 * scale, 0, 102 * scale, 0});
    EXPECT_NEAR(rectOf(top).y + rectOf(top).h, 2436 - 132, 0.01f);
    EXPECT_NEAR(rectOf(bottom).y, 102, 0.01f);
    Engine::GetSharedInstance().SetSafeAreaInsets({});
}
}  // namespace
