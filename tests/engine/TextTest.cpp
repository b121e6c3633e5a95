// Text layout with the system fonts: line breaking in several scripts, font fallback runs,
// preferred sizes, truncation, best fit, outline and shadow, and the cached label texture.
#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/FontCache.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr Vec2 kReferenceScreen{1125, 2436};  // canvas scale 1: pixel sizes equal font sizes

// The code points of a UTF-8 text (tests only see valid text here).
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(n);
    }
    return out;
}

std::string WithoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out.push_back(c);
    return out;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto renderer = std::make_unique<NullRenderer>(kReferenceScreen);
        _renderer = renderer.get();
        Renderer::Install(std::move(renderer));
        Engine::GetSharedInstance().SetScreenSize(kReferenceScreen);
        for (const char* font : {"Fonts/NotoSans-Bold", "Fonts/NotoSansThaiUI-Bold", "Fonts/NanumSquareExtraBold",
                                 "Fonts/NotoSansCJK-JP", "Fonts/NotoSansCJK-KR"})
            ASSERT_TRUE(FontCache::IsAvailable(font)) << font << " (scripts/setup.sh installs the fonts)";
        _canvasObject = GameObject::Create("Canvas");
        _canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override { Renderer::Install(nullptr); }

    Text* MakeLabel(const std::string& text, const std::string& font, Vec2 size, int fontSize = 40) {
        GameObject* o = GameObject::Create("Label", _canvasObject);
        o->AddComponent<RectTransform>()->SetSizeDelta(size);
        auto* label = o->AddComponent<Text>();
        label->SetFont(font);
        label->SetFontSize(fontSize);
        label->SetText(text);
        return label;
    }

    HeadlessGame _game;
    NullRenderer* _renderer = nullptr;
    GameObject* _canvasObject = nullptr;
};

TEST_F(TextTest, WrapsAtLineBreaksOfEachScriptWithinTheWidth) {
    struct Case {
        const char* name;
        const char* font;
        const char* language;
        std::string text;
        float width;
    };
    const Case cases[] = {
        {"Latin", "Fonts/NotoSans-Bold", "en", "The quick brown fox jumps over the lazy dog near the park gate", 300},
        {"Thai", "Fonts/NotoSansThaiUI-Bold", "th",
         "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0e04\u0e23\u0e31\u0e1a\u0e22\u0e34\u0e19\u0e14\u0e35\u0e15\u0e49"
         "\u0e2d\u0e19\u0e23\u0e31\u0e1a\u0e2a\u0e39\u0e48\u0e2a\u0e27\u0e19\u0e2a\u0e19\u0e38\u0e01\u0e02\u0e2d"
         "\u0e07\u0e40\u0e23\u0e32",  // "hello, welcome to our amusement park", no spaces
         220},
        {"Japanese", "Fonts/NotoSansCJK-JP", "ja",
         "\u3053\u308c\u306f\u904a\u5712\u5730\u3067\u3059\u3002\u65b0\u3057\u3044\u4e57\u308a\u7269\u3092"
         "\u5efa\u3066\u307e\u3057\u3087\u3046\u3002",  // two sentences, no spaces
         200},
        {"Korean", "Fonts/NanumSquareExtraBold", "",
         "\ub180\uc774\uacf5\uc6d0\uc5d0 \uc624\uc2e0 \uac83\uc744 \ud658\uc601\ud569\ub2c8\ub2e4 "
         "\uc0c8\ub85c\uc6b4 \ub180\uc774\uae30\uad6c\ub97c \uc9c0\uc5b4\uc694",
         260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* label = MakeLabel(c.text, c.font, {c.width, 1000});
        label->SetLanguage(c.language);
        std::vector<std::string> lines = label->GetLineTexts();
        ASSERT_GE(lines.size(), 3u);
        std::string joined;
        for (const std::string& line : lines) joined += line;
        // Nothing lost or repeated: only the spaces at the breaks are dropped.
        EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(c.text));
        for (size_t k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE(lines[k]);
            EXPECT_LE(label->GetLines()[k]._width, c.width + 1);
            std::u32string codes = Decode(lines[k]);
            ASSERT_FALSE(codes.empty());
            // No line starts with a combining mark (Thai vowels and tones stay with their
            // consonant), closing punctuation, or a space; none ends in a space.
            EXPECT_NE(u_charType(static_cast<UChar32>(codes.front())), U_NON_SPACING_MARK);
            EXPECT_EQ(std::u32string(U"\u3002\u3001)\u3083\u3085\u3087\u3063\u30fc").find(codes.front()),
                      std::u32string::npos);
            EXPECT_NE(codes.front(), U' ');
            EXPECT_NE(codes.back(), U' ');
        }
        if (std::string(c.name) == "Latin" || std::string(c.name) == "Korean") {
            // Latin and Korean break only between words.
            for (const std::string& line : lines) EXPECT_NE((c.text + " ").find(line + " "), std::string::npos);
        }
    }
}

TEST_F(TextTest, BreaksInsideAWordOnlyWhenItAloneIsTooWideAndKeepsExplicitNewlines) {
    Text* label = MakeLabel("Supercalifragilisticexpialidocious fun", "Fonts/NotoSans-Bold", {150, 400});
    std::vector<std::string> lines = label->GetLineTexts();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "fun");
    for (const Text::Line& line : label->GetLines()) EXPECT_LE(line._width, 151);

    label->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(label->GetLineTexts(), (std::vector<std::string>{"Supercalifragilisticexpialidocious fun"}));
    label->SetText("First\nSecond\r\n\nFourth");
    EXPECT_EQ(label->GetLineTexts(), (std::vector<std::string>{"First", "Second", "", "Fourth"}));

    // Truncate keeps the lines that fit the rect's height (at least the first).
    label->SetText("one\ntwo\nthree");
    float oneLine = label->GetPreferredHeight() / 3;
    label->GetGameObject()->GetComponent<RectTransform>()->SetSizeDelta({150, oneLine * 2.2f});
    label->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
    EXPECT_EQ(label->GetLineTexts(), (std::vector<std::string>{"one", "two"}));
    label->GetGameObject()->GetComponent<RectTransform>()->SetSizeDelta({150, 1});
    EXPECT_EQ(label->GetLineTexts(), (std::vector<std::string>{"one"}));

    // Malformed UTF-8 lays out without reading past the text.
    label->SetText(
        std::string("ab\xff\xfe"
                    "cd\xe0\x80",
                    8));
    EXPECT_EQ(label->GetLineTexts().size(), 1u);
}

TEST_F(TextTest, GlyphsTheFontLacksComeFromTheFallbackChainInRuns) {
    _game.ExpectError("RESOURCES: not found: \"Fonts/NoSuchFont\"");
    struct Case {
        const char* name;
        const char* font;
        const char* language;
        std::string text;
        std::vector<std::pair<std::string, std::string>> runs;  // font, text
    };
    const std::string thaiPrice = "\u0e23\u0e32\u0e04\u0e32 ";  // "price "
    const Case cases[] = {
        {"Thai with Latin digits",
         "Fonts/NotoSansThaiUI-Bold",
         "th",
         thaiPrice + "100",
         {{"Fonts/NotoSansThaiUI-Bold", thaiPrice}, {"Fonts/NotoSans-Bold", "100"}}},
        {"Latin label with Japanese",
         "Fonts/NotoSans-Bold",
         "",
         "Hi \u65e5\u672c!",
         {{"Fonts/NotoSans-Bold", "Hi "}, {"Fonts/NotoSansCJK-JP", "\u65e5\u672c!"}}},
        {"Korean text in a Latin label",
         "Fonts/NotoSans-Bold",
         "ko",
         "OK \ud655\uc778",
         {{"Fonts/NotoSans-Bold", "OK "}, {"Fonts/NotoSansCJK-KR", "\ud655\uc778"}}},
        {"Built-in font name", "Arial.ttf", "ja", "\u3042A", {{"Fonts/Arial", "\u3042A"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* label = MakeLabel(c.text, c.font, {1000, 200});
        label->SetLanguage(c.language);
        std::vector<std::pair<std::string, std::string>> runs;
        for (const Text::Run& run : label->GetRuns())
            runs.emplace_back(label->GetRunFont(run), c.text.substr(run._start, run._end - run._start));
        EXPECT_EQ(runs, c.runs);
        // Runs follow each other along the line.
        float x = 0;
        for (const Text::Run& run : label->GetRuns()) {
            EXPECT_FLOAT_EQ(run._x, x);
            EXPECT_GT(run._width, 0);
            x += run._width;
        }
    }

    // A font that cannot be found is reported once and the chain still draws the text.
    Text* missing = MakeLabel("Hello", "Fonts/NoSuchFont", {1000, 200});
    ASSERT_EQ(missing->GetRuns().size(), 1u);
    EXPECT_EQ(missing->GetRunFont(missing->GetRuns()[0]), "Fonts/NotoSans-Bold");
    EXPECT_EQ(_game.GetLog().CountContaining("not found: \"Fonts/NoSuchFont\""), 1u);
    _game.Step(2);
    EXPECT_EQ(_game.GetLog().CountContaining("not found: \"Fonts/NoSuchFont\""), 1u);
    EXPECT_NE(missing->GetTexture(), 0u);
}

TEST_F(TextTest, PreferredSizeMeasuresTheUnwrappedLineAndTheWrappedHeight) {
    Text* word = MakeLabel("Hello", "Fonts/NotoSans-Bold", {1000, 200});
    Text* two = MakeLabel("Hello Hello", "Fonts/NotoSans-Bold", {1000, 200});
    float w = word->GetPreferredWidth();
    EXPECT_GT(w, 80);
    EXPECT_LT(w, 160);
    EXPECT_GT(two->GetPreferredWidth(), 2 * w);
    EXPECT_LT(two->GetPreferredWidth(), 2 * w + 20);

    // Wrapping changes the height, not the preferred width.
    float oneLineHeight = two->GetPreferredHeight();
    float unwrapped = two->GetPreferredWidth();
    two->GetGameObject()->GetComponent<RectTransform>()->SetSizeDelta({w + 5, 200});
    EXPECT_FLOAT_EQ(two->GetPreferredWidth(), unwrapped);
    EXPECT_EQ(two->GetLineTexts().size(), 2u);
    EXPECT_GT(two->GetPreferredHeight(), 1.8f * oneLineHeight);
    // Twice the size, about twice the width.
    word->SetFontSize(80);
    EXPECT_NEAR(word->GetPreferredWidth(), 2 * w, 0.08f * w);

    // Canvas units do not depend on the screen: at half the output the label is rasterized at
    // half the pixel size and measures about the same.
    word->SetFontSize(40);
    Renderer::Install(std::make_unique<NullRenderer>(Vec2{562.5f, 1218}));
    EXPECT_NEAR(word->GetPreferredWidth(), w, 0.06f * w);
    word->Refresh();
    EXPECT_NEAR(word->GetTextureSize().x, w / 2, 0.06f * w);
}

TEST_F(TextTest, RendersOnceAndRedrawsTheCachedTextureUntilSomethingChanges) {
    Text* label = MakeLabel("Score 100", "Fonts/NotoSans-Bold", {600, 100});
    label->SetAlignment(Text::Alignment::MiddleRight);
    _game.Step(3);
    EXPECT_EQ(label->GetRenderCount(), 1);
    TextureId first = label->GetTexture();
    ASSERT_NE(first, 0u);
    ASSERT_EQ(_renderer->GetLastFrame().size(), 1u);
    const auto& record = _renderer->GetLastFrame()[0];
    EXPECT_EQ(record._texture, first);
    EXPECT_EQ(record._params._destination.w, label->GetTextureSize().x);
    // Right-aligned in the rect (centred on the canvas: right edge at 562.5 + 300), middle row.
    EXPECT_NEAR(record._params._destination.x + record._params._destination.w, 862.5f, 1);
    EXPECT_NEAR(record._params._destination.y + record._params._destination.h * 0.5f, 1218, 1);

    // Colour, alpha and the same text again only change the tint.
    label->SetColor({1, 0, 0, 0.5f});
    label->SetText("Score 100");
    label->GetGameObject()->SetLocalScale({0.5f, 0.5f, 1});  // a popup growing in
    _game.Step(2);
    EXPECT_EQ(label->GetRenderCount(), 1);
    EXPECT_EQ(label->GetTexture(), first);
    EXPECT_EQ(_renderer->GetLastFrame()[0]._params._tint, (Color{1, 0, 0, 0.5f}));

    // New text renders once more and frees the old texture.
    label->SetText("Score 200");
    _game.Step(2);
    EXPECT_EQ(label->GetRenderCount(), 2);
    EXPECT_FALSE(_renderer->HasTexture(first));
    EXPECT_TRUE(_renderer->HasTexture(label->GetTexture()));

    // Destroying the label frees its texture.
    TextureId second = label->GetTexture();
    GameObject::Destroy(label->GetGameObject());
    _game.Step();
    EXPECT_FALSE(_renderer->HasTexture(second));
}

TEST_F(TextTest, ThaiMarksStackOnTheirConsonantsWithTheThaiScript) {
    // Shaped as Thai, the vowel and tone marks over a tall consonant (PO PLA + SARA II + MAI EK)
    // move onto it and add no width; shaped without the script they hang out to the right.
    TextBackend& backend = TextBackend::GetSharedInstance();
    TextBackend::FontId thai = backend.GetFont("Fonts/NotoSansThaiUI-Bold", 60);
    ASSERT_NE(thai, 0);
    float bare = backend.MeasureWidth(thai, "\u0e1b");
    float marked = backend.MeasureWidth(thai, "\u0e1b\u0e35\u0e48");
    EXPECT_GT(bare, 0);
    EXPECT_LE(marked, bare + 1);
}
TEST_F(TextTest, BestFitTakesTheLargestSizeThatFitsAndStopsAtTheMinimum) {
    // Rects are sized from the text measured at 40 (scale 1: pixels are canvas units).
    auto measure = [&](const std::string& text, bool isWidth, float spacing = 1) {
        Text* probe = MakeLabel(text, "Fonts/NotoSans-Bold", {5000, 5000});
        probe->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
        probe->SetLineSpacing(spacing);
        float v = isWidth ? probe->GetPreferredWidth() : probe->GetPreferredHeight();
        GameObject::Destroy(probe->GetGameObject());
        return v;
    };
    using Overflow = Text::HorizontalOverflow;
    struct Case {
        const char* name;
        std::string text;
        Overflow overflow;
        Vec2 size;
        int minFontSize;  // 0: the default, 24 for 40
        float lineSpacing;
        bool isFitting;
        int expected;  // the size when known (the minimum), else 0
    };
    const Case cases[] = {
        {"no wrap, shrinks to the width",
         "Watch video",
         Overflow::Overflow,
         {0.8f * measure("Watch video", true), 200},
         0,
         1,
         true,
         0},
        {"no wrap, too long even at the minimum",
         "Watch the video for double coins",
         Overflow::Overflow,
         {0.4f * measure("Watch the video for double coins", true), 200},
         0,
         1,
         false,
         24},
        {"an explicit minimum",
         "Watch the video for double coins",
         Overflow::Overflow,
         {0.4f * measure("Watch the video for double coins", true), 200},
         30,
         1,
         false,
         30},
        {"wrap, shrinks rather than break a word",
         "Aufr\u00e4umen jetzt",
         Overflow::Wrap,
         {0.85f * measure("Aufr\u00e4umen", true), 400},
         0,
         1,
         true,
         0},
        {"wrap, shrinks to the height with the line spacing",
         "one\ntwo\nthree",
         Overflow::Wrap,
         {1000, 0.8f * measure("one\ntwo\nthree", false, 1.5f)},
         0,
         1.5f,
         true,
         0},
        {"wrap, an over-long word breaks at the minimum",
         "Supercalifragilisticexpialidocious",
         Overflow::Wrap,
         {0.4f * measure("Supercalifragilisticexpialidocious", true), 1000},
         0,
         1,
         false,
         24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto make = [&](int fontSize, bool isBestFit) {
            Text* label = MakeLabel(c.text, "Fonts/NotoSans-Bold", c.size, fontSize);
            label->SetHorizontalOverflow(c.overflow);
            label->SetLineSpacing(c.lineSpacing);
            label->SetBestFit(isBestFit);
            if (c.minFontSize) label->SetMinFontSize(c.minFontSize);
            return label;
        };
        Text* plain = make(40, false);
        EXPECT_FALSE(plain->DoesFit());
        EXPECT_EQ(plain->GetAppliedFontSize(), 40);

        Text* label = make(40, true);
        EXPECT_EQ(label->GetMinFontSize(), c.minFontSize ? c.minFontSize : 24);
        const float applied = label->GetAppliedFontSize();
        EXPECT_EQ(label->DoesFit(), c.isFitting);
        float widest = 0;
        for (const Text::Line& line : label->GetLines()) widest = std::max(widest, line._width);
        if (c.isFitting) {
            EXPECT_LT(applied, 40);
            EXPECT_GT(applied, label->GetMinFontSize());
            EXPECT_LE(widest, c.size.x);
            EXPECT_LE(label->GetPreferredHeight(), c.size.y);
            // Whole words on every line, and one pixel larger would not fit.
            std::string words = " " + c.text + " ";
            std::replace(words.begin(), words.end(), '\n', ' ');
            for (const std::string& line : label->GetLineTexts())
                EXPECT_NE(words.find(" " + line + " "), std::string::npos) << line;
            EXPECT_FALSE(make(static_cast<int>(applied) + 1, false)->DoesFit());
        } else {
            EXPECT_EQ(applied, c.expected);
            if (c.overflow == Overflow::Wrap) {
                EXPECT_GT(label->GetLines().size(), 1u);  // broken inside the word
            }
        }
    }
}

TEST_F(TextTest, BestFitIsKeptWithTheLayoutAndOnlyItsInputsLayOutAgain) {
    Text* fitted = MakeLabel("Watch video", "Fonts/NotoSans-Bold", {1000, 100});
    fitted->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    fitted->SetBestFit(true);
    float full = fitted->GetPreferredWidth();
    Text* plain = MakeLabel("Watch video", "Fonts/NotoSans-Bold", {1000, 100});
    _game.Step(2);
    ASSERT_EQ(fitted->GetRenderCount(), 1);
    EXPECT_EQ(fitted->GetAppliedFontSize(), 40);

    // Colours and the shadow only tint; a plain label ignores its rect's height.
    fitted->SetColor({1, 0, 0, 1});
    fitted->SetShadow({0, 0, 0, 0.5f}, {2, -2});
    plain->GetGameObject()->GetComponent<RectTransform>()->SetSizeDelta({1000, 20});
    _game.Step(2);
    EXPECT_EQ(fitted->GetRenderCount(), 1);
    EXPECT_EQ(plain->GetRenderCount(), 1);

    // A narrower rect fits again, once.
    fitted->GetGameObject()->GetComponent<RectTransform>()->SetSizeDelta({full * 0.7f, 100});
    _game.Step(2);
    EXPECT_EQ(fitted->GetRenderCount(), 2);
    EXPECT_LT(fitted->GetAppliedFontSize(), 40 * 0.75f);
    EXPECT_TRUE(fitted->DoesFit());
    // A higher minimum than the fitting size wins.
    fitted->SetMinFontSize(36);
    _game.Step();
    EXPECT_EQ(fitted->GetRenderCount(), 3);
    EXPECT_EQ(fitted->GetAppliedFontSize(), 36);
    EXPECT_FALSE(fitted->DoesFit());
}

TEST_F(TextTest, OutlineAndShadowAreDrawnTintedUnderTheText) {
    Text* label = MakeLabel("FEVER", "Fonts/NotoSans-Bold", {600, 100});
    label->SetColor({1, 1, 1, 1});
    label->SetShadow({0, 0, 0, 0.5f}, {4, -6});
    label->SetOutline({0, 0, 1, 1}, 3);
    _game.Step();
    const auto& frame = _renderer->GetLastFrame();
    ASSERT_EQ(frame.size(), 3u);
    const Rect& text = frame[2]._params._destination;
    EXPECT_EQ(frame[2]._texture, label->GetTexture());
    EXPECT_EQ(frame[2]._params._tint, (Color{1, 1, 1, 1}));
    // The shadow: the label's texture at its offset (y up on the canvas, down in the output).
    EXPECT_EQ(frame[0]._texture, label->GetTexture());
    EXPECT_EQ(frame[0]._params._tint, (Color{0, 0, 0, 0.5f}));
    EXPECT_NEAR(frame[0]._params._destination.x - text.x, 4, 1);
    EXPECT_NEAR(frame[0]._params._destination.y - text.y, 6, 1);
    // The outline: a texture 3 pixels larger on every side, centred on the text.
    ASSERT_NE(label->GetOutlineTexture(), 0u);
    EXPECT_EQ(frame[1]._texture, label->GetOutlineTexture());
    EXPECT_EQ(frame[1]._params._tint, (Color{0, 0, 1, 1}));
    EXPECT_EQ(_renderer->GetTextureSize(label->GetOutlineTexture()), (label->GetTextureSize() + Vec2{6, 6}));
    const Rect& outline = frame[1]._params._destination;
    EXPECT_NEAR(outline.x, text.x - 3, 0.01f);
    EXPECT_NEAR(outline.y, text.y - 3, 0.01f);
    EXPECT_NEAR(outline.w, text.w + 6, 0.01f);
    const int renders = label->GetRenderCount();

    // Colours and fading only tint: the label fades with its outline and shadow.
    label->SetColor({1, 1, 1, 0.5f});
    label->SetOutline({1, 0, 0, 1}, 3);
    label->SetShadow({0, 0, 0, 0.5f}, {-4, 6});
    _game.Step();
    EXPECT_EQ(label->GetRenderCount(), renders);
    EXPECT_EQ(_renderer->GetLastFrame()[0]._params._tint, (Color{0, 0, 0, 0.25f}));
    EXPECT_EQ(_renderer->GetLastFrame()[1]._params._tint, (Color{1, 0, 0, 0.5f}));
    // Cleared, only the text is drawn and the outline's texture is gone.
    TextureId oldOutline = label->GetOutlineTexture();
    label->ClearOutline();
    label->ClearShadow();
    _game.Step();
    EXPECT_EQ(_renderer->GetLastFrame().size(), 1u);
    EXPECT_FALSE(_renderer->HasTexture(oldOutline));
    EXPECT_EQ(label->GetOutlineTexture(), 0u);
}

TEST_F(TextTest, OutlineGrowsTheGlyphsByADiscOfItsWidth) {
    // One covered pixel in the middle of a 7 x 7 picture, grown by 2 pixels.
    constexpr int size = 7, radius = 2, grown = size + 2 * radius;
    std::vector<uint32_t> glyphs(size * size, 0);
    glyphs[3 * size + 3] = 0xFF000000u;  // alpha 255 in the fourth byte (little-endian RGBA)
    std::vector<uint32_t> out;
    Text::MakeOutline(glyphs, size, size, radius, out);
    ASSERT_EQ(out.size(), static_cast<size_t>(grown * grown));
    auto alpha = [&](int x, int y) { return out[static_cast<size_t>(y * grown + x)] >> 24; };
    const int cx = 3 + radius, cy = 3 + radius;
    for (int y = 0; y < grown; ++y)
        for (int x = 0; x < grown; ++x) {
            int dx = x - cx, dy = y - cy;
            bool isInside = dx * dx + dy * dy <= radius * radius + 1;  // the disc, its rim's corners rounded
            EXPECT_EQ(alpha(x, y), isInside ? 255u : 0u) << x << "," << y;
        }
}

TEST_F(TextTest, LoadsFitOutlineAndShadowFromData) {
    Text* label = MakeLabel("", "Fonts/NotoSans-Bold", {400, 100});
    LoadContext ctx("test");
    label->Load(nlohmann::json::parse(R"({"fontSize": 50, "bestFit": true, "minFontSize": 32,
        "outline": {"color": "#102030", "width": 4}, "shadow": {"color": [0, 0, 0, 0.4], "offset": [3, -3]}})"),
                ctx);
    EXPECT_EQ(ctx.GetErrorCount(), 0);
    EXPECT_TRUE(label->IsBestFit());
    EXPECT_EQ(label->GetMinFontSize(), 32);
    EXPECT_TRUE(label->HasOutline());
    EXPECT_NEAR(label->GetOutlineColor().g, 0x20 / 255.0f, 1e-3f);
    EXPECT_EQ(label->GetOutlineWidth(), 4);
    EXPECT_TRUE(label->HasShadow());
    EXPECT_EQ(label->GetShadowColor(), (Color{0, 0, 0, 0.4f}));
    EXPECT_EQ(label->GetShadowOffset(), (Vec2{3, -3}));

    // Without the new keys nothing changes; a malformed outline is reported and left off.
    _game.ExpectError("\"outline\" must be an object");
    Text* other = MakeLabel("", "Fonts/NotoSans-Bold", {400, 100});
    LoadContext bad("bad");
    other->Load(nlohmann::json::parse(R"({"fontSize": 50, "outline": 3})"), bad);
    EXPECT_EQ(bad.GetErrorCount(), 1);
    EXPECT_FALSE(other->IsBestFit());
    EXPECT_EQ(other->GetMinFontSize(), 30);
    EXPECT_FALSE(other->HasOutline());
    EXPECT_FALSE(other->HasShadow());
}
}  // namespace
