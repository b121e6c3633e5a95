// An icon and a label laid out side by side in a button: the pair centred on what the text takes,
// neither over the other, both inside the rect, the label shrinking (best fit) when the text is long.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconLabelLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr Vec2 kReferenceScreen{1125, 2436};

class IconLabelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Renderer::Install(std::make_unique<NullRenderer>(kReferenceScreen));
        Engine::GetSharedInstance().SetScreenSize(kReferenceScreen);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        _button = GameObject::Create("Button", canvas);
        _button->AddComponent<RectTransform>()->SetSizeDelta({400, 120});
        _icon = GameObject::Create("Icon", _button);
        auto* iconRect = _icon->AddComponent<RectTransform>();
        iconRect->SetSizeDelta({80, 80});
        iconRect->SetAnchorMin({0, 0.5f});  // where the scene file left it: the layout moves it
        iconRect->SetAnchorMax({0, 0.5f});
        GameObject* labelObject = GameObject::Create("Label", _button);
        labelObject->AddComponent<RectTransform>()->SetSizeDelta({150, 90});
        _label = labelObject->AddComponent<Text>();
        _label->SetFont("Fonts/NotoSans-Bold");
        _label->SetFontSize(48);
        _label->SetBestFit(true);
        _label->SetMinFontSize(24);
    }
    void TearDown() override { Renderer::Install(nullptr); }

    // The layout as a scene file gives it (loaded again: the same component set anew).
    IconLabelLayout* Layout(const std::string& side, float left = 0, float right = 0) {
        nlohmann::json props = {
            {"icon", "Icon"}, {"label", "Label"}, {"spacing", 10}, {"padding", {left, right}}, {"iconSide", side}};
        if (!_layout) _layout = _button->AddComponent<IconLabelLayout>();
        LoadContext ctx("test");
        _layout->Load(props, ctx);
        EXPECT_EQ(ctx.GetErrorCount(), 0);
        return _layout;
    }
    static Rect CanvasRect(GameObject* o) { return o->GetComponent<RectTransform>()->GetCanvasRect(); }
    // Where the label's glyphs are drawn, canvas units, horizontally.
    std::pair<float, float> TextExtent() {
        const Rect rect = CanvasRect(_label->GetGameObject());
        float width = 0;
        for (const Text::Line& line : _label->GetLines()) width = std::max(width, line._width);
        const int column = static_cast<int>(_label->GetAlignment()) % 3;
        const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - width) / 2 : rect.x + rect.w - width;
        return {x, x + width};
    }

    HeadlessGame _game;
    IconLabelLayout* _layout = nullptr;
    GameObject* _button = nullptr;
    GameObject* _icon = nullptr;
    Text* _label = nullptr;
};

TEST_F(IconLabelLayoutTest, PlacesIconAndTextSideBySideCentredInTheRoomLeft) {
    struct Case {
        const char* side;
        Text::Alignment alignment;
        std::string text;
        float padLeft, padRight;
    };
    const Case cases[] = {
        {"Left", Text::Alignment::MiddleLeft, "FEVER", 0, 0},
        {"Left", Text::Alignment::MiddleCenter, "Play as guest and keep going", 0, 0},  // shrinks to the room
        {"Right", Text::Alignment::MiddleRight, "x300", 0, 0},
        {"Left", Text::Alignment::MiddleCenter, "Double coins", 20, 120},  // room kept on the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.side);
        _label->SetText(c.text);
        _label->SetAlignment(c.alignment);
        Layout(c.side, c.padLeft, c.padRight)->Refresh();

        const Rect button = CanvasRect(_button);
        const Rect icon = CanvasRect(_icon);
        const auto [textLeft, textRight] = TextExtent();
        EXPECT_TRUE(_label->DoesFit()) << "applied size " << _label->GetAppliedFontSize();
        const bool isIconLeft = std::string(c.side) == "Left";
        if (isIconLeft) EXPECT_NEAR(textLeft - (icon.x + icon.w), 10, 0.5f) << "the spacing between them";
        else EXPECT_NEAR(icon.x - textRight, 10, 0.5f);
        const float pairLeft = std::min(icon.x, textLeft), pairRight = std::max(icon.x + icon.w, textRight);
        EXPECT_GE(pairLeft, button.x + c.padLeft - 0.5f);
        EXPECT_LE(pairRight, button.x + button.w - c.padRight + 0.5f);
        const float areaCentre = button.x + c.padLeft + (button.w - c.padLeft - c.padRight) / 2;
        EXPECT_NEAR((pairLeft + pairRight) / 2, areaCentre, 0.5f) << "the pair is centred";
    }
}

TEST_F(IconLabelLayoutTest, FollowsTheTextAndAHiddenIcon) {
    _label->SetText("FEVER");
    _label->SetAlignment(Text::Alignment::MiddleCenter);
    Layout("Left");
    _game.Step();
    const float shortRight = TextExtent().second;
    _label->SetText("FEVER TIME");  // a longer text set by a screen: placed again on the next frame
    _game.Step();
    EXPECT_GT(TextExtent().second, shortRight);
    const Rect icon = CanvasRect(_icon);
    EXPECT_GE(TextExtent().first, icon.x + icon.w);

    _icon->SetActive(false);  // alone, the label is centred in the button
    _game.Step();
    const Rect button = CanvasRect(_button);
    const auto [left, right] = TextExtent();
    EXPECT_NEAR((left + right) / 2, button.x + button.w / 2, 0.5f);
}

TEST_F(IconLabelLayoutTest, AnActiveLimitOnTheRowEndsTheRoomWhereItsGlyphsBegin) {
    GameObject* badgeObject = GameObject::Create("Badge", _button);
    auto* badgeRect = badgeObject->AddComponent<RectTransform>();
    badgeRect->SetSizeDelta({170, 90});
    badgeRect->SetAnchoredPosition({110, 0});  // the right end of the 400-wide button
    auto* badge = badgeObject->AddComponent<Text>();
    badge->SetFont("Fonts/NotoSans-Bold");
    badge->SetFontSize(30);
    badge->SetAlignment(Text::Alignment::MiddleCenter);
    badge->SetText("FREE");
    _label->SetText("Play as guest");  // one line at full size needs the whole button
    _label->SetAlignment(Text::Alignment::MiddleLeft);
    nlohmann::json props = {{"icon", "Icon"}, {"label", "Label"}, {"spacing", 10}, {"limits", {"Badge"}}};
    _layout = _button->AddComponent<IconLabelLayout>();
    LoadContext ctx("test");
    _layout->Load(props, ctx);
    ASSERT_EQ(ctx.GetErrorCount(), 0);

    _layout->Refresh();
    float badgeWidth = 0;
    for (const Text::Line& line : badge->GetLines()) badgeWidth = std::max(badgeWidth, line._width);
    const float badgeLeft = CanvasRect(badgeObject).Center().x - badgeWidth / 2;
    const float withBadge = TextExtent().second;
    EXPECT_LE(withBadge, badgeLeft - 10 + 0.5f) << "up to the badge's glyphs, less the spacing";
    EXPECT_TRUE(_label->DoesFit());

    badgeObject->SetActive(false);  // gone: the label may take the row to the button's end
    _layout->Refresh();
    EXPECT_GT(TextExtent().second, badgeLeft);
    EXPECT_LE(TextExtent().second, CanvasRect(_button).x + CanvasRect(_button).w + 0.5f);
}

TEST_F(IconLabelLayoutTest, AMissingPartIsLoggedAndNothingMoves) {
    _game.ExpectError("IconLabelLayout on \"Canvas/Button\"");
    nlohmann::json props = {{"icon", "NoSuchIcon"}, {"label", "Label"}};
    auto* layout = _button->AddComponent<IconLabelLayout>();
    LoadContext ctx("test");
    layout->Load(props, ctx);
    const Vec2 before = _icon->GetComponent<RectTransform>()->GetAnchoredPosition();
    layout->Refresh();
    layout->Refresh();  // logged once
    EXPECT_EQ(_icon->GetComponent<RectTransform>()->GetAnchoredPosition().x, before.x);
}
}  // namespace
