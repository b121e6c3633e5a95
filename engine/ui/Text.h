#pragma once
// A text label in a UI rect. Text is UTF-8; font is a resource path ("Fonts/NotoSans-Bold");
// fontSize in canvas units (rasterized at the canvas's output scale, so text stays crisp);
// colour tints the rendered label; alignment one of nine positions; horizontal overflow Wrap
// (break lines at the rect width, at the line-break opportunities of every script, within a
// word only when the word alone is too wide) or Overflow; vertical overflow Overflow or
// Truncate (drop lines that do not fit the rect height); lineSpacing multiplies the line
// height; language (BCP 47, "th", "ja", ...) picks the line-break rules (Japanese: strict) and
// the CJK face order. Korean always breaks between words.
// Glyphs the font lacks come from the fallback chain (FontCache), in runs per font. Fonts,
// widths, break opportunities and glyph pixels come from the target's TextBackend.
// The label is rendered to one texture when first drawn, kept until its text, font, size, wrap
// width or alignment change: colour and alpha changes only tint it. The null renderer gets a
// texture of the label's size without glyphs (layout still runs, so queries and draw records
// hold). raycastTarget defaults to false.
// Best fit (off by default) draws the label at the largest whole pixel size between its minimum
// (ceil(fontSize * 0.6) unless given) and fontSize at which it fits its rect: every line within
// the width, the whole block within the height, and (when wrapping) no word broken inside. When
// nothing fits, the minimum is used and an over-long word breaks there. The chosen size is kept
// with the layout. An outline (the glyphs grown by its width, rendered with the label into a
// second texture) and a shadow (a copy of the label at an offset) help text over pictures; both
// are drawn tinted under the text, so their colours change without rendering again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Colorable.h"
#include "engine/core/InstanceState.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextBackend.h"
#include "engine/ui/UiGraphic.h"

class Text : public UiGraphic, public Colorable {
    QUILLBY_COMPONENT(Text)
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Overflow, Truncate };

    // One stretch of a line drawn with one font.
    struct Run {
        int _start = 0, _end = 0;  // byte offsets in the text
        int _font = 0;             // index in the fallback chain
        float _x = 0;              // pixels from the line start
        float _width = 0;          // pixels
    };
    struct Line {
        int _start = 0, _end = 0;        // byte offsets in the text (trailing spaces excluded)
        int _runStart = 0, _runEnd = 0;  // range in the run list
        float _width = 0;                // pixels
    };

    Text();
    ~Text() override;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnDestroy() override;
    void Draw(const UiDrawContext& context) override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    void Describe(nlohmann::ordered_json& out) const override { out["text"] = _text; }
    const std::string& GetFont() const { return _font; }
    void SetFont(std::string_view path);
    int GetFontSize() const { return _fontSize; }
    void SetFontSize(int size);
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment);
    HorizontalOverflow GetHorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow GetVerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow overflow);
    float GetLineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    const std::string& GetLanguage() const { return _language; }
    void SetLanguage(std::string_view language);

    bool IsBestFit() const { return _isBestFit; }
    void SetBestFit(bool isBestFit);
    // Canvas units; without one set, ceil(fontSize * 0.6).
    int GetMinFontSize() const;
    void SetMinFontSize(int size);
    // The size the label is drawn at, canvas units: fontSize, or with best fit the size chosen
    // for the current rect and scale (whole pixels, so it may be fractional).
    float GetAppliedFontSize();
    // Whether the laid-out text lies inside the rect: every line within its width, the block
    // (line spacing included) within its height, and no line broken inside a word.
    bool DoesFit();

    // The outline: width in canvas units around the glyphs. The shadow: offset in canvas units,
    // x right and y up (a shadow below the text has a negative y).
    bool HasOutline() const { return _outlineWidth > 0; }
    Color GetOutlineColor() const { return _outlineColor; }
    float GetOutlineWidth() const { return _outlineWidth; }
    void SetOutline(Color color, float width);
    void ClearOutline() { _outlineWidth = 0; }
    bool HasShadow() const { return _hasShadow; }
    Color GetShadowColor() const { return _shadowColor; }
    Vec2 GetShadowOffset() const { return _shadowOffset; }
    void SetShadow(Color color, Vec2 offset);
    void ClearShadow() { _hasShadow = false; }

    // Canvas units: the widest line without wrapping, and the height of the text as wrapped now.
    float GetPreferredWidth();
    float GetPreferredHeight();
    // The layout as of the current rect and scale (pixels).
    const std::vector<Line>& GetLines();
    const std::vector<Run>& GetRuns();
    std::vector<std::string> GetLineTexts();
    // The font path of a run (an index in the fallback chain).
    const std::string& GetRunFont(const Run& run) const { return _cache->_chainList[static_cast<size_t>(run._font)]; }

    // The rendered label (0 when empty or not rendered yet) and how many times it was rendered.
    TextureId GetTexture() const { return _cache->_texture; }
    TextureId GetOutlineTexture() const { return _cache->_outlineTexture; }
    int GetRenderCount() const { return _cache->_renderCount; }
    Vec2 GetTextureSize() const {
        return {static_cast<float>(_cache->_textureWidth), static_cast<float>(_cache->_textureHeight)};
    }

    // Lays out and renders for the current rect and scale if anything changed (Draw does this).
    void Refresh();

    // The outline's picture: the coverage of glyphs (width * height, RGBA bytes) grown by a disc
    // of radius pixels into white pixels radius larger on every side.
    static void MakeOutline(const std::vector<uint32_t>& glyphs, int width, int height, int radius,
                            std::vector<uint32_t>& out);

private:
    struct Glyph {
        int _byte;
        char32_t _code;
        int _font;
    };

    float CurrentPixelScale() const;
    Rect CurrentRect() const;
    void EnsureLayout(float pixelScale, const Rect& rect);
    void Layout(int pixelSize, float wrapWidth, float maxHeight);
    // Whether the layout as it stands fits a block of these pixels (negative: not limited).
    bool LayoutFits(float width, float height) const;
    void LayoutBestFit(int minPixelSize, int maxPixelSize, float wrapWidth, float maxHeight, float fitWidth,
                       float fitHeight);
    void DrawCopy(const UiDrawContext& context, const Rect& rect, Vec2 offset, Color color);
    TextBackend::FontId FontAt(int index);  // the chain's font at the layout's pixel size, opened on first use
    void AssignFonts();
    void LayoutParagraph(int start, int end, float wrapWidth);
    void AddLine(int start, int end);
    float Measure(int start, int end);  // glyph index range, pixels
    void EnsureTexture();
    void SetTexture(Renderer* renderer, TextureId texture, int width, int height);
    void ReleaseTexture();

    std::string _text;
    std::string _font = FontCache::kDefaultFont;
    int _fontSize = 40;
    Color _color{0, 0, 0, 1};
    Alignment _alignment = Alignment::UpperLeft;
    HorizontalOverflow _horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow _verticalOverflow = VerticalOverflow::Overflow;
    float _lineSpacing = 1;
    std::string _language;
    bool _isBestFit = false;
    int _minFontSize = 0;  // 0: the default share of fontSize
    Color _outlineColor{0, 0, 0, 1};
    float _outlineWidth = 0;
    Color _shadowColor{0, 0, 0, 0.5f};
    Vec2 _shadowOffset{0, 0};
    bool _hasShadow = false;

    // What the label computed and made at run time: a copy lays out and renders afresh.
    struct Cache {
        bool _isLayoutDirty = true;
        int _layoutPixelSize = 0;
        float _layoutWrapWidth = -1;
        float _layoutMaxHeight = -1;
        float _layoutPixelScale = 1;
        float _layoutFitWidth = -1, _layoutFitHeight = -1;  // the rect best fit fitted (pixels)
        int _layoutMinPixelSize = 0;
        int _appliedPixelSize = 0;    // the size laid out (pixels)
        float _widestLine = 0;        // pixels, lines dropped by truncation included
        bool _hasBrokenWord = false;  // a word was broken between characters
        int _layoutFontGeneration = 0;
        std::vector<std::string> _chainList;
        std::vector<TextBackend::FontId> _fontList;  // 0 until opened (FontAt)
        std::vector<bool> _fontTriedList;
        int _fontPixelSize = 0;
        std::vector<Glyph> _glyphList;
        std::vector<Line> _lineList;
        std::vector<Run> _runList;
        std::u32string _paragraph;                        // the paragraph being wrapped
        std::vector<int> _breakList, _clusterList;        // its break opportunities and clusters
        std::vector<TextBackend::PlacedRun> _placedList;  // runs handed to the rasterizer
        float _ascent = 0, _descent = 0, _lineHeight = 0;
        float _preferredWidth = 0, _preferredHeight = 0;  // pixels
        bool _isTextureDirty = true;
        TextureId _texture = 0;
        Renderer* _textureRenderer = nullptr;
        int _textureWidth = 0, _textureHeight = 0;
        int _renderCount = 0;
        TextureId _outlineTexture = 0;  // the glyphs grown by the outline's width, white
        int _outlineRadius = 0;         // pixels, the width the textures were made for
    };
    InstanceState<Cache> _cache;
};
