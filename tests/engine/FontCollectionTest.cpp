// A face cut out of a font collection is that face: the same glyphs, pixel for pixel, as the
// collection's face opened by index; bad bytes and absent faces are refused.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/render/FontCollection.h"

namespace {
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The glyph pixels of a text in a font (coverage only), or empty when it cannot be drawn.
std::vector<uint8_t> Render(TTF_Font* font, const char* text) {
    std::vector<uint8_t> alpha;
    SDL_Surface* glyphs = font ? TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!glyphs) return alpha;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb) return alpha;
    for (int v : {argb->w, argb->h}) {
        alpha.push_back(static_cast<uint8_t>(v & 0xFF));
        alpha.push_back(static_cast<uint8_t>(v >> 8));
    }
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            alpha.push_back(static_cast<uint8_t>(
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch)[x] >>
                24));
    SDL_FreeSurface(argb);
    return alpha;
}

struct Ttf {
    Ttf() { TTF_WasInit() || TTF_Init(); }
};

TEST(FontCollectionTest, ACutFaceDrawsAsTheCollectionsFaceAndBadBytesAreRefused) {
    Ttf ttf;
    // The CJK faces, where Han characters differ in shape between the locales' faces: whatever
    // collection the font map names for them.
    std::string file;
    int index = 0;
    ASSERT_TRUE(Resources::ResolveFont("Fonts/NotoSansCJK-SC", file, index)) << "scripts/setup.sh installs the fonts";
    std::vector<uint8_t> bytes = ReadFile(file);
    ASSERT_GE(bytes.size(), 12u);
    const char* text = "\u9aa8\u76f4\u9053";  // drawn differently in the JP and SC faces
    std::vector<uint8_t> face;
    ASSERT_TRUE(FontCollection::CutFace(bytes, index, face));
    if (std::string(reinterpret_cast<const char*>(bytes.data()), 4) == "ttcf") {
        EXPECT_LT(face.size(), bytes.size());
        TTF_Font* cut = TTF_OpenFontRW(SDL_RWFromConstMem(face.data(), static_cast<int>(face.size())), 1, 48);
        TTF_Font* original = TTF_OpenFontIndex(file.c_str(), 48, index);
        TTF_Font* other = TTF_OpenFontIndex(file.c_str(), 48, index == 0 ? 2 : 0);
        ASSERT_NE(cut, nullptr);
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(TTF_FontAscent(cut), TTF_FontAscent(original));
        EXPECT_EQ(TTF_FontLineSkip(cut), TTF_FontLineSkip(original));
        std::vector<uint8_t> pixels = Render(cut, text);
        EXPECT_FALSE(pixels.empty());
        EXPECT_EQ(pixels, Render(original, text));
        if (other) {
            EXPECT_NE(pixels, Render(other, text));
        }
        for (TTF_Font* f : {cut, original, other})
            if (f) TTF_CloseFont(f);
    } else {
        EXPECT_EQ(face, bytes);  // a single font: its own file
    }

    // Refused: a face past the last, a negative index, bytes that are no font, a cut-off file.
    std::vector<uint8_t> out;
    EXPECT_FALSE(FontCollection::CutFace(bytes, 99, out));
    EXPECT_FALSE(FontCollection::CutFace(bytes, -1, out));
    EXPECT_FALSE(FontCollection::CutFace(std::vector<uint8_t>(8, 0), 0, out));
    std::vector<uint8_t> collection = {
        't', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0,
        0,   16,  0,   1,   0, 0, 0, 2, 0, 0, 0, 0, 0, 0};  // two tables promised, none there
    EXPECT_FALSE(FontCollection::CutFace(collection, 0, out));
}
}  // namespace
