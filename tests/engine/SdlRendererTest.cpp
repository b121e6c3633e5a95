// The SDL_Renderer backend in an offscreen window: letterboxing, SVG and PNG sprites, tint, flip,
// clipping, textures, the missing-picture placeholder, the size cache and screenshots, checked by
// reading the saved PNG back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSizePolicy.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestAssets.h"

namespace {

const std::string kFixtures = std::string(QUILLBY_TEST_FIXTURES) + "/render/";

struct Rgba {
    int r, g, b, a;
};

// A screenshot read back from its PNG file.
class Picture {
public:
    // Conversion to RGBA32 puts the bytes of each pixel in the order r, g, b, a whatever format
    // the PNG had, which At relies on. A failed load leaves the surface null, so callers check
    // IsLoaded before Width, Height or At, which all dereference it.
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(_surface); }
    bool IsLoaded() const { return _surface != nullptr; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    Rgba At(int x, int y) const {
        // Rows are stepped by pitch, not width times 4, because SDL may pad them. The origin is
        // the top left with y down, and the point must lie inside the picture since nothing checks
        // it.
        auto* p = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* _surface = nullptr;
};

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

// kClear is opaque black, what a frame begun with {0, 0, 0, 1} shows where nothing is drawn. kGrey
// is white at half opacity over that black: 255 * 0.5 is about 128.
const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255},
    kMagenta{255, 0, 255, 255}, kClear{0, 0, 0, 255}, kGrey{128, 128, 128, 255};

TEST(SdlRendererLayout, FitsTheReferenceAspectCentred) {
    struct Case {
        int w, h;
        Rect view;
    };
    const Case cases[] = {
        {1125, 2436, {0, 0, 1125, 2436}},
        {400, 600, {61, 0, 277, 600}},    // wider: bars left and right
        {300, 1000, {0, 175, 300, 650}},  // taller: bars above and below
        {0, 600, {0, 0, 0, 0}},           // minimized
    };
    for (const Case& c : cases) EXPECT_EQ(SdlRenderer::FitView(c.w, c.h), c.view) << c.w << "x" << c.h;

    int previous = 0;
    for (float needed : {1.0f, 16.0f, 17.0f, 100.0f, 101.0f, 640.0f, 2000.0f}) {
        int step = SdlRenderer::GetSizeStep(needed);
        EXPECT_GE(step, needed);
        EXPECT_LE(step, std::max(16.0f, needed * 1.25f + 1));
        EXPECT_GE(step, previous);
        previous = step;
    }
    EXPECT_EQ(SdlRenderer::GetSizeStep(100), SdlRenderer::GetSizeStep(99.5f));
}

// Every backend sizes its rasters as the SVG rasterizer of this one does.
TEST(SdlRendererLayout, RasterSizeIsTheSvgRasterizers) {
    for (Vec2 source : {Vec2{37, 91}, Vec2{200, 100}, Vec2{160, 160}, Vec2{1125, 301}}) {
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(int(source.x)) +
                                "\" height=\"" + std::to_string(int(source.y)) +
                                "\"><rect width=\"10\" height=\"10\"/></svg>";
        for (int width : {1, 16, 50, 99, 333, 1080}) {
            SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
            SDL_RWclose(rw);
            ASSERT_NE(surface, nullptr) << SDL_GetError();
            int w = 0, h = 0;
            SpriteSizePolicy::GetRasterSize(source, width, w, h);
            EXPECT_EQ(w, surface->w) << source.x << "x" << source.y << " at " << width;
            EXPECT_EQ(h, surface->h) << source.x << "x" << source.y << " at " << width;
            SDL_FreeSurface(surface);
        }
    }
}

// Each test runs once per driver name, passed as the parameter; the names are listed at the
// suite's instantiation below.
class SdlRendererTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // A failed ASSERT here skips the test body, but TearDown still runs, so TearDown has to
        // cope with a window or renderer that was never made.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // 400 x 600: the view is 277 x 600 at x = 61.
        _window = SDL_CreateWindow("test", 0, 0, 400, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        _renderer = SdlRenderer::Create(_window, GetParam());
        ASSERT_NE(_renderer, nullptr);
        // Capture has to be on before a frame is drawn, or SaveScreenshot has no pixels to save.
        _renderer->SetFrameCapture(true);
        // Only the named driver can be checked. With the empty name the choice is left open, so
        // the resulting name depends on the machine. The std::string makes this a comparison of
        // text, not of pointers.
        if (std::string(GetParam()) == "software") {
            ASSERT_EQ(_renderer->GetDriverName(), "software");
        }
        _shot = _game.GetTempDir().File("shot.png");
    }
    void TearDown() override {
        // One test moves _renderer into Renderer::Install, so both places are cleared. This comes
        // before the window is destroyed, since the renderer draws into that window, and the video
        // subsystem goes last.
        Renderer::Install(nullptr);
        _renderer.reset();
        if (_window) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Picture Shoot() {
        // EXPECT is used because ASSERT can't be used in a function that returns a value. If
        // saving fails, the caller's IsLoaded check stops the test.
        EXPECT_TRUE(_renderer->SaveScreenshot(_shot));
        return Picture(_shot);
    }

    static DrawParams At(Rect destination) {
        // Everything but the destination keeps its default; tests then change single fields. The
        // rectangle is in view pixels from the top left with y down, so the bar of 61 pixels is
        // not part of it.
        DrawParams params;
        params._destination = destination;
        return params;
    }

    // Declared first, so it is built before SetUp asks it for the temporary directory and
    // destroyed after the renderer.
    HeadlessGame _game;
    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::string _shot;
};

TEST_P(SdlRendererTest, DrawsSvgAndPngSpritesWithFlipAndTint) {
    // The output is the letterboxed view, not the 400 x 600 window.
    EXPECT_EQ(_renderer->GetOutputSize(), (Vec2{277, 600}));
    Sprite* svg = Sprite::Get(kFixtures + "RedBlue.svg");
    Sprite* png = Sprite::Get(kFixtures + "GreenYellow.png");
    Sprite* white = Sprite::Get(kFixtures + "White.svg");
    ASSERT_FALSE(svg->IsMissing());
    EXPECT_EQ(svg->GetSourceSize(), (Vec2{200, 100}));
    EXPECT_EQ(png->GetSourceSize(), (Vec2{40, 20}));

    _renderer->BeginFrame({0, 0, 0, 1});
    _renderer->DrawSprite(svg, At({10, 10, 100, 50}));
    DrawParams flipped = At({10, 100, 100, 50});
    flipped._isFlipX = true;
    _renderer->DrawSprite(svg, flipped);
    _renderer->DrawSprite(png, At({150, 10, 80, 40}));
    DrawParams flippedY = At({150, 100, 80, 40});
    flippedY._isFlipY = true;
    _renderer->DrawSprite(png, flippedY);
    DrawParams tinted = At({10, 200, 50, 50});
    tinted._tint = {0, 1, 0, 1};
    _renderer->DrawSprite(white, tinted);
    // Half opacity over the black background should give kGrey.
    DrawParams half = At({100, 200, 50, 50});
    half._tint = {1, 1, 1, 0.5f};
    _renderer->DrawSprite(white, half);
    DrawParams leftPart = At({10, 300, 100, 50});
    leftPart._sourceUv = {0, 0, 0.5f, 1};  // the red half only
    _renderer->DrawSprite(svg, leftPart);
    _renderer->EndFrame();

    Picture shot = Shoot();
    ASSERT_TRUE(shot.IsLoaded());
    // The screenshot holds the view without its bars, so sample points use the same coordinates as
    // the destinations.
    EXPECT_EQ(shot.Width(), 277);
    EXPECT_EQ(shot.Height(), 600);
    // The picture spans x 10 to 110 with its colour edge at 60. Points 30 and 90 lie far from the
    // edge, so filtering can't tint them.
    EXPECT_TRUE(Near(shot.At(30, 35), kRed));
    EXPECT_TRUE(Near(shot.At(90, 35), kBlue));
    EXPECT_TRUE(Near(shot.At(30, 125), kBlue));  // mirrored
    EXPECT_TRUE(Near(shot.At(90, 125), kRed));
    // This picture is split across its height: it spans y 10 to 50 with the edge at 30, and the
    // flipped copy spans 100 to 140 with the edge at 120.
    EXPECT_TRUE(Near(shot.At(190, 15), kGreen));
    EXPECT_TRUE(Near(shot.At(190, 45), kYellow));
    EXPECT_TRUE(Near(shot.At(190, 105), kYellow));  // upside down
    EXPECT_TRUE(Near(shot.At(190, 135), kGreen));
    EXPECT_TRUE(Near(shot.At(35, 225), kGreen));
    EXPECT_TRUE(Near(shot.At(125, 225), kGrey, 4));
    EXPECT_TRUE(Near(shot.At(20, 325), kRed));
    // The red half is stretched over the full 100 pixels. Had the whole picture been drawn, x =
    // 100 would be blue.
    EXPECT_TRUE(Near(shot.At(100, 325), kRed));
    EXPECT_TRUE(Near(shot.At(5, 5), kClear));
    EXPECT_TRUE(Near(shot.At(276, 599), kClear));
}

TEST_P(SdlRendererTest, PicturesZoomedPastTheViewKeepTheirPlace) {
    Sprite* svg = Sprite::Get(kFixtures + "RedBlue.svg");
    _renderer->BeginFrame({0, 0, 0, 1});
    // 40000 pixels wide with its red-blue edge at x = 138.5; the view is 277 wide. The raster is
    // capped, so one texel spans about ten pixels and the edge blurs over that much.
    _renderer->DrawSprite(svg, At({138.5f - 20000, -100, 40000, 400}));
    // The rectangle is centred on x = 138.5 like the first, so mirroring swaps the colours but
    // leaves the edge in place. It starts at y = 350, which leaves a gap below the first picture's
    // end at y = 300.
    DrawParams flipped = At({138.5f - 20000, 350, 40000, 20000});
    flipped._isFlipX = true;
    _renderer->DrawSprite(svg, flipped);
    _renderer->EndFrame();
    Picture shot = Shoot();
    ASSERT_TRUE(shot.IsLoaded());
    EXPECT_TRUE(Near(shot.At(0, 100), kRed));
    // Points 120 and 157 are about 18 pixels from the edge, outside the blur, so pure colours are
    // expected.
    EXPECT_TRUE(Near(shot.At(120, 100), kRed));
    EXPECT_TRUE(Near(shot.At(157, 100), kBlue));
    EXPECT_TRUE(Near(shot.At(276, 299), kBlue));
    EXPECT_TRUE(Near(shot.At(138, 320), kClear));
    EXPECT_TRUE(Near(shot.At(120, 500), kBlue));  // mirrored
    EXPECT_TRUE(Near(shot.At(157, 500), kRed));
    // The edge stays where the whole picture puts it, at x = 138.5.
    Rgba left = shot.At(135, 100), right = shot.At(142, 100);
    // These two points lie within the blur, so only the stronger channel is compared, not an exact
    // colour.
    EXPECT_GT(left.r, left.b);
    EXPECT_GT(right.b, right.r);
}

TEST_P(SdlRendererTest, ClipsFillsAndDrawsTexturesInRgbaByteOrder) {
    const Uint8 bytes[2 * 4] = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
    uint32_t pixels[2];
    // Copying the bytes fixes their order in memory as r, g, b, a on any machine; writing the
    // pixels as integers would depend on endianness.
    SDL_memcpy(pixels, bytes, sizeof bytes);
    TextureId texture = _renderer->CreateTexture(2, 1, pixels);
    ASSERT_NE(texture, 0u);

    _renderer->BeginFrame({1, 1, 1, 1});
    _renderer->SetClip({50, 50, 100, 100});
    // The fill covers the whole view, so anything blue outside the clip rectangle would show that
    // clipping failed.
    _renderer->FillRect({0, 0, 277, 600}, {0, 0, 1, 1});
    // The texture is drawn at y = 300, outside the clip, so it would vanish if the clip stayed
    // set.
    _renderer->ClearClip();
    DrawParams params = At({0, 300, 100, 20});
    _renderer->DrawTexture(texture, params);
    _renderer->DrawTexture(9999, params);  // unknown ids draw nothing
    _renderer->EndFrame();

    Picture shot = Shoot();
    ASSERT_TRUE(shot.IsLoaded());
    EXPECT_TRUE(Near(shot.At(40, 40), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(shot.At(60, 60), kBlue));
    // The clip covers 50 up to but not including 150 on both axes, so 149 is the last pixel
    // filled.
    EXPECT_TRUE(Near(shot.At(149, 149), kBlue));
    EXPECT_TRUE(Near(shot.At(151, 151), {255, 255, 255, 255}));
    // Two texels stretched over 100 pixels have their centres at x = 25 and 75. Points 10 and 90
    // lie beyond these, where no blending between the two takes place.
    EXPECT_TRUE(Near(shot.At(10, 310), kRed));
    EXPECT_TRUE(Near(shot.At(90, 310), kBlue));
    _renderer->DestroyTexture(texture);
}

TEST_P(SdlRendererTest, MissingPictureDrawsACheckerAndLogsOnce) {
    _game.ExpectError("Sprites/SdlRendererTest/");
    _game.ExpectError("Broken.png");
    // These sprites are built directly rather than through Sprite::Get, so the test controls when,
    // and whether, each one is loaded.
    Sprite missing("Sprites/SdlRendererTest/NotThere");
    Sprite broken(kFixtures + "Broken.png");
    Sprite unloaded("Sprites/SdlRendererTest/NeverLoaded");  // made without the loader
    SpriteLoader::Load(missing);
    SpriteLoader::Load(broken);
    EXPECT_TRUE(missing.IsMissing());
    EXPECT_TRUE(broken.IsMissing());
    EXPECT_EQ(_game.GetLog().CountContaining("RESOURCES: not found: \"Sprites/SdlRendererTest/NotThere\""), 1u);
    EXPECT_EQ(_game.GetLog().CountContaining("Broken.png"), 1u);
    // Several frames are drawn to show that repeated drawing adds no further log lines.
    for (int frame = 0; frame < 3; ++frame) {
        _renderer->BeginFrame({0, 0, 0, 1});
        _renderer->DrawSprite(&missing, At({0, 0, 100, 100}));
        _renderer->DrawSprite(&broken, At({100, 0, 100, 100}));
        _renderer->DrawSprite(&unloaded, At({0, 100, 100, 100}));
        _renderer->EndFrame();
    }
    EXPECT_EQ(_game.GetLog().CountContaining("NotThere"), 1u);
    EXPECT_EQ(_game.GetLog().CountContaining("Broken.png"), 1u);
    // Nothing here loads this sprite explicitly, so its one error comes from being drawn.
    EXPECT_EQ(_game.GetLog().CountContaining("RESOURCES: not found: \"Sprites/SdlRendererTest/NeverLoaded\""), 1u);
    Picture shot = Shoot();
    ASSERT_TRUE(shot.IsLoaded());
    // 4 x 4 cells of 25 pixels: magenta at the top-left cell, dark beside it.
    EXPECT_TRUE(Near(shot.At(12, 12), kMagenta));
    // The cell beside the corner must differ clearly from magenta, hence the wide tolerance of 60.
    // Point (37, 12) is in column 1, row 0, while (37, 37) is in column 1, row 1 and is magenta
    // again.
    EXPECT_FALSE(Near(shot.At(37, 12), kMagenta, 60));
    EXPECT_TRUE(Near(shot.At(37, 37), kMagenta));
    EXPECT_TRUE(Near(shot.At(112, 12), kMagenta));
    EXPECT_TRUE(Near(shot.At(12, 112), kMagenta));
}

TEST_P(SdlRendererTest, RasterizesEachSizeStepOnceAndSettledSizesExactly) {
    Sprite* svg = Sprite::Get(kFixtures + "RedBlue.svg");
    auto frame = [&](float width) {
        _renderer->BeginFrame({0, 0, 0, 1});
        _renderer->DrawSprite(svg, At({0, 0, width, width / 2}));
        _renderer->EndFrame();
    };
    int start = _renderer->GetRasterCount();
    for (int i = 0; i < 5; ++i) frame(100);
    EXPECT_EQ(_renderer->GetRasterCount(), start + 1);
    frame(99);  // the same size step
    EXPECT_EQ(_renderer->GetRasterCount(), start + 1);
    frame(200);
    EXPECT_EQ(_renderer->GetRasterCount(), start + 2);
    frame(120);  // shrinking a little reuses the larger picture
    frame(100);
    EXPECT_EQ(_renderer->GetRasterCount(), start + 2);
    // A scale tween from nothing to full size rasterizes a bounded number of steps.
    for (int i = 1; i <= 60; ++i) frame(4.0f * i);
    EXPECT_LE(_renderer->GetRasterCount(), start + 2 + 20);

    // A size that holds gets a texture of exactly that size, once.
    int settled = _renderer->GetRasterCount();
    for (int i = 0; i < 3 * SdlRenderer::kSettleFrames; ++i) frame(90);
    EXPECT_EQ(_renderer->GetRasterCount(), settled + 1);

    // Many sizes of one sprite in the same frame are all kept, so later frames rasterize nothing.
    Sprite* white = Sprite::Get(kFixtures + "White.svg");
    int before = _renderer->GetRasterCount();
    for (int f = 0; f < 3; ++f) {
        _renderer->BeginFrame({0, 0, 0, 1});
        for (float size : {16.0f, 40.0f, 99.0f, 240.0f, 600.0f, 1500.0f})
            _renderer->DrawSprite(white, At({0, 0, size, size}));
        _renderer->EndFrame();
    }
    EXPECT_EQ(_renderer->GetRasterCount(), before + 6);
    // A sprite zoomed far beyond the screen rasterizes at a bounded size, once.
    frame(50000);
    frame(80000);
    EXPECT_EQ(_renderer->GetRasterCount(), before + 7);
}

TEST(SdlRendererLayout, CopiesWithinAPixelOfTheTexelsFitThemAboutTheCentre) {
    struct Case {
        Rect _destination;
        int _texelW, _texelH;
        Rect _expected;
    };
    const Case cases[] = {
        {{10.3f, 20.6f, 99.4f, 49.7f}, 100, 50, {10.0f, 20.45f, 100, 50}},  // rasterized at the ceiling
        {{5, 5, 100.6f, 50}, 100, 50, {5.3f, 5, 100, 50}},                  // drawn a little larger
        {{0, 0, 64.58f, 71.76f}, 65, 73, {-0.21f, -0.62f, 65, 73}},         // within 2 % off its aspect
        {{0, 0, 362.56f, 143.51f}, 363, 162, {0, 0, 362.56f, 143.51f}},     // stretched: left as drawn
        {{0, 0, 50, 25}, 100, 50, {0, 0, 50, 25}},                          // scaled down: left as drawn
    };
    for (const Case& c : cases) {
        Rect d = c._destination;
        SpriteSizePolicy::FitToTexels(d, c._texelW, c._texelH);
        EXPECT_NEAR(d.x, c._expected.x, 1e-3f);
        EXPECT_NEAR(d.y, c._expected.y, 1e-3f);
        EXPECT_EQ(d.w, c._expected.w);
        EXPECT_EQ(d.h, c._expected.h);
    }
}

TEST_P(SdlRendererTest, SettledPicturesAreCopiedTexelForTexel) {
    Sprite* svg = Sprite::Get(kFixtures + "RedBlue.svg");
    auto frame = [&](Rect destination, float rotation = 0) {
        DrawParams params = At(destination);
        params._rotation = rotation;
        _renderer->BeginFrame({0, 0, 0, 1});
        _renderer->DrawSprite(svg, params);
        _renderer->EndFrame();
    };
    // 99.4 wide needs the 100-texel raster; drawn at its own size, nothing is resampled.
    const Rect destination{10.3f, 20.6f, 99.4f, 49.7f};
    for (int i = 0; i < 2 * SdlRenderer::kSettleFrames; ++i) frame(destination);
    const Renderer::CopyCounts settled = _renderer->GetCopyCounts();
    frame(destination);
    EXPECT_EQ(_renderer->GetCopyCounts()._copies, settled._copies + 1);
    EXPECT_EQ(_renderer->GetCopyCounts()._scaled, settled._scaled);
    Picture shot = Shoot();
    ASSERT_TRUE(shot.IsLoaded());
    EXPECT_TRUE(Near(shot.At(10, 45), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(59, 45), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(60, 45), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(shot.At(109, 45), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(shot.At(110, 45), {0, 0, 0, 255}));
    // Twice the size, or turned, is a resampled copy.
    frame({10, 20, 200, 100});
    frame(destination, 30);
    EXPECT_EQ(_renderer->GetCopyCounts()._scaled, settled._scaled + 2);
}

TEST_P(SdlRendererTest, PicturesStretchedOffTheirAspectAreStretchedOnceWhileTheSizeHolds) {
    Sprite* svg = Sprite::Get(kFixtures + "RedBlue.svg");
    // 200 x 100 drawn 120 x 100: wider rasters are squeezed each frame until the size holds.
    auto frame = [&](Color tint) {
        DrawParams params = At({20, 30, 120, 100});
        params._tint = tint;
        _renderer->BeginFrame({0, 0, 0, 1});
        _renderer->DrawSprite(svg, params);
        _renderer->EndFrame();
    };
    auto sample = [&] {
        Picture shot = Shoot();
        EXPECT_TRUE(shot.IsLoaded());
        std::vector<Rgba> pixels;
        if (shot.IsLoaded())
            for (int x : {20, 50, 78, 79, 80, 81, 110, 139, 140}) pixels.push_back(shot.At(x, 80));
        return pixels;
    };
    frame({1, 1, 1, 1});
    const std::vector<Rgba> scaled = sample();
    for (int i = 0; i < 3 * SdlRenderer::kSettleFrames; ++i) frame({1, 1, 1, 1});
    const Renderer::CopyCounts settled = _renderer->GetCopyCounts();
    frame({1, 1, 1, 1});
    EXPECT_EQ(_renderer->GetCopyCounts()._scaled, settled._scaled) << "copied texel for texel";
    const std::vector<Rgba> stretched = sample();
    ASSERT_EQ(stretched.size(), scaled.size());
    for (size_t k = 0; k < scaled.size(); ++k) EXPECT_TRUE(Near(stretched[k], scaled[k], 8)) << "sample " << k;
    EXPECT_TRUE(Near(stretched.front(), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(stretched.back(), {0, 0, 0, 255}));
    // The tint still applies to the stretched copy.
    frame({0.5f, 1, 1, 1});
    EXPECT_TRUE(Near(sample().front(), {128, 0, 0, 255}));
}

TEST_P(SdlRendererTest, SmallTurnedSpritesTurnAboutTheirCentreWithTheirTint) {
    // A particle-sized square turned 45 degrees: a diamond reaching 21 pixels from its centre.
    Sprite* white = Sprite::Get(kFixtures + "White.svg");
    DrawParams params = At({100, 100, 30, 30});
    params._rotation = 45;
    params._tint = {0, 1, 0, 1};
    _renderer->BeginFrame({0, 0, 0, 1});
    _renderer->DrawSprite(white, params);
    _renderer->EndFrame();
    Picture shot = Shoot();
    ASSERT_TRUE(shot.IsLoaded());
    EXPECT_TRUE(Near(shot.At(115, 115), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(shot.At(115, 97), {0, 255, 0, 255})) << "a tip above the unturned square";
    EXPECT_TRUE(Near(shot.At(132, 115), {0, 255, 0, 255})) << "a tip right of it";
    EXPECT_TRUE(Near(shot.At(102, 102), {0, 0, 0, 255})) << "the square's corner is turned away";
}

TEST_P(SdlRendererTest, RenderSystemDrawsTheSceneThroughTheCamera) {
    SdlRenderer* renderer = _renderer.get();
    Renderer::Install(std::move(_renderer));
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(3);  // 100 px per unit on 600 px
    camera->SetBackgroundColor({0, 0, 0, 1});
    GameObject* picture = GameObject::Create("Picture");
    picture->SetLocalPosition({-0.5f, 1, 0});  // centre at (88.5, 200) from the top left
    picture->SetLocalScale({-0.5f, 1, 1});     // 1 x 1 unit, mirrored
    picture->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Get(kFixtures + "RedBlue.svg"));
    GameObject* front = GameObject::Create("Front");
    front->SetLocalPosition({0, -1, -1});
    auto* frontRenderer = front->AddComponent<SpriteRenderer>();
    frontRenderer->SetSprite(Sprite::Get(kFixtures + "White.svg"));
    frontRenderer->SetColor({0, 1, 0, 1});
    GameObject* back = GameObject::Create("Back");
    back->SetLocalPosition({0.2f, -1, 0});
    auto* backRenderer = back->AddComponent<SpriteRenderer>();
    backRenderer->SetSprite(Sprite::Get(kFixtures + "White.svg"));
    backRenderer->SetColor({1, 0, 0, 1});

    RenderSystem::GetSharedInstance().Render();
    EXPECT_TRUE(renderer->SaveScreenshot(_shot));
    Picture shot(_shot);
    ASSERT_TRUE(shot.IsLoaded());
    EXPECT_TRUE(Near(shot.At(60, 200), kBlue));  // mirrored: blue on the left
    EXPECT_TRUE(Near(shot.At(115, 200), kRed));
    EXPECT_TRUE(Near(shot.At(140, 400), kGreen));  // the nearer one covers the other
    EXPECT_TRUE(Near(shot.At(200, 400), kRed));    // the farther one shows past its edge
    EXPECT_TRUE(Near(shot.At(138, 20), kClear));
}

// The camera's cached layer: the pictures below its order are drawn once into a layer with the
// background and shown from it; a change to one of them (place, tint, picture) draws it anew, a
// change above it does not, and every frame looks exactly as without the layer.
TEST_P(SdlRendererTest, CachedLayerRedrawsOnlyWhenItsPicturesChange) {
    SdlRenderer* renderer = _renderer.get();
    Renderer::Install(std::move(_renderer));
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(3);  // 100 px per unit on 600 px
    camera->SetBackgroundColor({0, 0, 0, 1});
    camera->SetCachedLayerOrder(0);
    Sprite* white = Sprite::Get(kFixtures + "White.svg");
    auto add = [&](const char* name, Vec3 position, Color color, int order) {
        GameObject* object = GameObject::Create(name);
        object->SetLocalPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(white);
        sprite->SetColor(color);
        sprite->SetSortingOrder(order);
        return object;
    };
    GameObject* ground = add("Ground", {-0.5f, 1, 0}, {1, 0, 0, 1}, -2);
    add("Hill", {0.5f, 1, 0}, {0, 0, 1, 0.5f}, -1);  // half see-through over the background
    GameObject* mover = add("Mover", {0, -1, 0}, {0, 1, 0, 1}, 0);

    // A frame with the layer and one drawn straight, compared pixel by pixel.
    auto expectSameAsWithoutLayer = [&](const char* when) {
        EXPECT_TRUE(renderer->SaveScreenshot(_shot));
        Picture cached(_shot);
        camera->SetCachedLayerOrder(Camera::kNoCachedLayer);
        RenderSystem::GetSharedInstance().Render();
        camera->SetCachedLayerOrder(0);
        EXPECT_TRUE(renderer->SaveScreenshot(_shot));
        Picture straight(_shot);
        ASSERT_TRUE(cached.IsLoaded() && straight.IsLoaded());
        int differing = 0;
        for (int y = 0; y < cached.Height(); ++y)
            for (int x = 0; x < cached.Width(); ++x) differing += !Near(cached.At(x, y), straight.At(x, y), 0);
        EXPECT_EQ(differing, 0) << when;
    };

    RenderSystem& render = RenderSystem::GetSharedInstance();
    const int before = render.GetLayerDrawCount();
    render.Render();
    EXPECT_EQ(render.GetLayerDrawCount(), before + 1);
    EXPECT_EQ(render.GetLastSpriteCount(), 3);
    expectSameAsWithoutLayer("first frame");
    render.Render();
    mover->SetLocalPosition({0.3f, -1.2f, 0});
    render.Render();
    EXPECT_EQ(render.GetLayerDrawCount(), before + 1) << "nothing in the layer changed";
    expectSameAsWithoutLayer("after a move above the layer");

    ground->SetLocalPosition({-0.4f, 1.5f, 0});
    render.Render();
    EXPECT_EQ(render.GetLayerDrawCount(), before + 2);
    expectSameAsWithoutLayer("after a move in the layer");
    ground->GetComponent<SpriteRenderer>()->SetColor({1, 1, 0, 1});
    render.Render();
    EXPECT_EQ(render.GetLayerDrawCount(), before + 3);
    EXPECT_TRUE(renderer->SaveScreenshot(_shot));
    Picture tinted(_shot);
    EXPECT_TRUE(Near(tinted.At(88, 150), kYellow));
    EXPECT_TRUE(Near(tinted.At(138, 400), kGreen));
    ground->SetActive(false);
    render.Render();
    EXPECT_EQ(render.GetLayerDrawCount(), before + 4);
    EXPECT_EQ(render.GetLastSpriteCount(), 2);
    expectSameAsWithoutLayer("after a picture left the layer");
}

TEST_P(SdlRendererTest, ScreenshotNeedsAFrameAndMapsWindowPoints) {
    EXPECT_FALSE(_renderer->SaveScreenshot(_shot));
    EXPECT_TRUE(_game.GetLog().ContainsError("RENDER: no frame"));
    _renderer->BeginFrame({0, 0, 0, 1});
    _renderer->EndFrame();
    // The directory doesn't exist, so this time a frame is available and the failure comes from
    // writing the file.
    EXPECT_FALSE(_renderer->SaveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(_game.GetLog().ContainsError("RENDER: cannot save \"/nonexistent-dir/shot.png\""));
    // Without frame capture no pixels are kept: a player's run pays nothing for screenshots.
    _renderer->SetFrameCapture(false);
    _renderer->BeginFrame({0, 0, 0, 1});
    _renderer->EndFrame();
    EXPECT_FALSE(_renderer->SaveScreenshot(_shot));
    EXPECT_TRUE(_game.GetLog().ContainsError("(frame capture is off)"));

    // Window points (y down, including the bars) to view pixels (y up).
    Vec2 topLeft = _renderer->WindowToScreenPoint({61, 0});
    // The view begins at window x = 61, so that becomes 0, and y is turned over: window 0 becomes
    // 600. The opposite corner is at 61 + 277 = 338.
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 600);
    Vec2 bottomRight = _renderer->WindowToScreenPoint({338, 600});
    EXPECT_FLOAT_EQ(bottomRight.x, 277);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
}

// GoogleTest doesn't accept an empty name for a parameterized test, so the empty driver name is
// shown as "default".
INSTANTIATE_TEST_SUITE_P(Drivers, SdlRendererTest, ::testing::Values("software", ""),
                         [](const auto& info) { return std::string(*info.param ? info.param : "default"); });

TEST(SpriteLoaderTest, ReadsSizesFromHeaders) {
    struct Case {
        const char* text;
        bool isRead;
        Vec2 size;
    };
    const Case cases[] = {
        {R"(<svg width="200" height="100">)", true, {200, 100}},
        {R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> --><svg xmlns="x" width="30px" height='40px'>)",
         true,
         {30, 40}},
        {R"(<svg viewBox="0 0 64 32">)", true, {64, 32}},
        {R"(<svg width="100%" height="100%" viewBox="0,0,10,20">)", true, {10, 20}},
        {R"(<svg width="72pt" height="1in" viewBox="0 0 5 5">)", true, {96, 96}},
        {R"(<svg stroke-width="3" width="50" viewBox="0 0 10 20">)", true, {50, 20}},
        {R"(<svg id="a>b" width="8" height="9">)", true, {8, 9}},
        {R"(<svg>)", false, {}},
        {R"(<html width="1" height="1">)", false, {}},
        {R"(<svg width="-4" height="5">)", false, {}},
    };
    for (const Case& c : cases) {
        Vec2 size;
        EXPECT_EQ(SpriteLoader::ParseSvgSize(c.text, size), c.isRead) << c.text;
        if (c.isRead) {
            EXPECT_EQ(size, c.size) << c.text;
        }
    }
    Vec2 size;
    EXPECT_TRUE(SpriteLoader::ReadSize(kFixtures + "GreenYellow.png", size));
    EXPECT_EQ(size, (Vec2{40, 20}));
    EXPECT_FALSE(SpriteLoader::ReadSize(kFixtures + "Broken.png", size));
    const unsigned char truncated[10] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
    EXPECT_FALSE(SpriteLoader::ParsePngSize(truncated, sizeof truncated, size));
}

TEST(SpriteLoaderTest, GetResolvesUnderTheAssetsRootAndCaches) {
    HeadlessGame game;
    game.ExpectError("RESOURCES: not found: \"Sprites/SpriteLoaderTest/Absent\"");
    Resources::SetAssetsRoot(QUILLBY_TEST_FIXTURES);
    Sprite* sprite = Sprite::Get("render/RedBlue");  // ".svg" is found
    Resources::SetAssetsRoot(TestAssets::GetRoot());
    EXPECT_FALSE(sprite->IsMissing());
    EXPECT_EQ(sprite->GetWorldSize(), (Vec2{2, 1}));
    EXPECT_EQ(Sprite::Get("render/RedBlue"), sprite);
    EXPECT_TRUE(game.GetLog().GetErrors().empty());
    // A missing sprite is logged once, however often it is asked for.
    Sprite* missing = Sprite::Get("Sprites/SpriteLoaderTest/Absent");
    EXPECT_EQ(Sprite::Get("Sprites/SpriteLoaderTest/Absent"), missing);
    EXPECT_TRUE(missing->IsMissing());
    EXPECT_EQ(missing->GetSourceSize(), (Vec2{100, 100}));
    EXPECT_EQ(game.GetLog().CountContaining("Absent"), 1u);
}

}  // namespace

TEST(RendererChoiceTest, SoftwareOnlyWithoutAGpuUnlessADriverIsNamed) {
    struct Case {
        const char* requested;
        bool hasGpu;
        const char* driver;
        bool isSoftware;
    };
    for (const Case& c :
         {Case{"", true, "", false}, Case{"", false, "software", true}, Case{"opengl", false, "opengl", false},
          Case{"software", true, "software", true}, Case{"opengles2", true, "opengles2", false}}) {
        const RendererChoice choice = RendererChoicePolicy::Choose(c.requested, c.hasGpu);
        EXPECT_EQ(choice._driver, c.driver) << "requested \"" << c.requested << "\" gpu " << c.hasGpu;
        EXPECT_EQ(choice._isSoftware, c.isSoftware) << "requested \"" << c.requested << "\" gpu " << c.hasGpu;
    }
}
