#pragma once
// The text engine under Text: fonts by resource path and pixel size, their metrics and glyph
// coverage, the width of a run, the line-break opportunities and grapheme cluster boundaries of
// a paragraph, and the rasterizing of laid-out runs. Text keeps the layout (fallback runs,
// wrapping, alignment, the per-label cache) and asks the backend only these questions.
// One backend per target, chosen at build time (Get): SdlTextBackend (SDL_ttf with HarfBuzz,
// ICU) on the desktop and phones, WebTextBackend (the browser's Canvas 2D text and
// Intl.Segmenter) on the web.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextBackend {
public:
    using FontId = int;  // 0: no font
    struct FontMetrics {
        float _ascent = 0;    // pixels above the baseline
        float _descent = 0;   // pixels below the baseline (positive)
        float _lineSkip = 0;  // pixels from one baseline to the next
    };
    // One run drawn by Rasterize: the text in one font, its left edge and baseline in pixels
    // from the top left of the picture.
    struct PlacedRun {
        FontId _font = 0;
        std::string_view _text;  // UTF-8
        float _left = 0;
        float _baseline = 0;
    };

    virtual ~TextBackend() = default;

    // The target's backend, created on first use.
    static TextBackend& GetSharedInstance();

    // The font of a resource path ("Fonts/NotoSans-Bold") at a pixel size, opened once and
    // kept; 0 when it cannot be had (logged once).
    virtual FontId GetFont(std::string_view path, int pixelSize) = 0;
    // Whether a resource path names a font file that can be found.
    virtual bool IsAvailable(std::string_view path) = 0;
    virtual FontMetrics GetMetrics(FontId font) = 0;
    // Whether the font has a glyph of its own for a code point.
    virtual bool HasGlyph(FontId font, char32_t code) = 0;
    // Whether a code point is a letter (general category L): letters start a new font run when
    // the current font lacks them, other characters stay in the current run.
    virtual bool IsLetter(char32_t code) = 0;
    // The advance of a UTF-8 run shaped in one font, pixels.
    virtual float MeasureWidth(FontId font, std::string_view text) = 0;
    // The places a line may start in a paragraph (no line ends inside it), as code point indices
    // in (0, size], ascending, the last being size; language is a BCP 47 tag ("th", "ja", "" for
    // none) that picks the rules. False when the language's rules cannot be had.
    virtual bool GetLineBreaks(std::u32string_view text, std::string_view language, std::vector<int>& breaks) = 0;
    // The grapheme cluster boundaries of a paragraph, code point indices in (0, size], ascending.
    virtual bool GetClusterBoundaries(std::u32string_view text, std::vector<int>& boundaries) = 0;
    // Draws the runs in white into rgbaPixels (width * height, RGBA bytes, cleared by the
    // caller to transparent white), keeping the larger coverage where glyphs overlap.
    virtual void Rasterize(const std::vector<PlacedRun>& runs, int width, int height, uint32_t* rgbaPixels) = 0;
    // Changes when fonts the backend measured before had finished loading are ready (a browser
    // that parses fonts in the background): labels laid out before lay out again.
    virtual int GetFontGeneration() const { return 0; }
    // Closes every font (tests, shutdown); ids given before are no longer valid.
    virtual void Clear() = 0;
};
