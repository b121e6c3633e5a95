#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRender.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(Text)

namespace {
// Upper limit for each side of the texture; whatever part of the text lies outside is cut off when
// the glyphs are copied.
constexpr int kMaxTextureSize = 8192;

const char* const kAlignmentNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                       "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// One UTF-8 sequence at i (advanced past it); a malformed byte reads as U+FFFD and is skipped.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and the range
    // tests would fail.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    // A stray continuation byte, C0 or C1 has length 0, and a sequence may be cut short by the end
    // of the string. Only one byte is consumed, so decoding can pick up again at the very next
    // one.
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask drops the length bits of the first byte, then each further byte adds six bits: E2
    // 82 AC gives 0x2, 0x82 and at last 0x20AC, the euro sign.
    char32_t code = b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (b & 0x3F);
    }
    // Smallest code for each length, which rejects overlong forms: E0 80 80 decodes to 0, below
    // 0x800. Surrogates and codes past U+10FFFF are rejected too.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMin[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(length);
    return code;
}

// Unicode's White_Space property (a short, stable list), and the tab.
bool IsBreakSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Syllables, Jamo and compatibility Jamo.
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

}  // namespace

Text::Text() { _isRaycastTarget = false; }

// The texture is released in OnDestroy, while the renderer surely exists; a component that never
// woke never drew.
Text::~Text() = default;

void Text::Load(const nlohmann::json& props, LoadContext& ctx) {
    std::string s;
    if (ctx.Read(props, "text", s)) SetText(s);
    if (ctx.Read(props, "font", s)) SetFont(s);
    int size = _fontSize;
    if (ctx.Read(props, "fontSize", size)) SetFontSize(size);
    ctx.Read(props, "color", _color);
    Alignment alignment = _alignment;
    if (ctx.ReadEnum(props, "alignment", alignment, kAlignmentNames)) SetAlignment(alignment);
    HorizontalOverflow horizontal = _horizontalOverflow;
    if (ctx.ReadEnum(props, "horizontalOverflow", horizontal, {"Wrap", "Overflow"})) SetHorizontalOverflow(horizontal);
    VerticalOverflow vertical = _verticalOverflow;
    if (ctx.ReadEnum(props, "verticalOverflow", vertical, {"Overflow", "Truncate"})) SetVerticalOverflow(vertical);
    float spacing = _lineSpacing;
    if (ctx.Read(props, "lineSpacing", spacing)) SetLineSpacing(spacing);
    if (ctx.Read(props, "language", s)) SetLanguage(s);
    bool isBestFit = _isBestFit;
    if (ctx.Read(props, "bestFit", isBestFit)) SetBestFit(isBestFit);
    int minSize = _minFontSize;
    if (ctx.Read(props, "minFontSize", minSize)) SetMinFontSize(minSize);
    if (auto it = props.find("outline"); it != props.end()) {
        Color color = _outlineColor;
        float width = 0;
        if (!it->is_object()) ctx.Error("\"outline\" must be an object with \"color\" and \"width\"");
        else {
            ctx.Read(*it, "color", color);
            ctx.Read(*it, "width", width);
            SetOutline(color, width);
        }
    }
    if (auto it = props.find("shadow"); it != props.end()) {
        Color color = _shadowColor;
        Vec2 offset{0, 0};
        if (!it->is_object()) ctx.Error("\"shadow\" must be an object with \"color\" and \"offset\"");
        else {
            ctx.Read(*it, "color", color);
            ctx.Read(*it, "offset", offset);
            SetShadow(color, offset);
        }
    }
    ctx.Read(props, "raycastTarget", _isRaycastTarget);
}

void Text::OnDestroy() { ReleaseTexture(); }

void Text::SetText(std::string_view text) {
    if (_text == text) return;
    _text = text;
    _cache->_isLayoutDirty = true;
}

void Text::SetFont(std::string_view path) {
    if (_font == path) return;
    _font = path;
    _cache->_isLayoutDirty = true;
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so repeated sizes of 0 or less all count as 1 and cause no
    // new layout.
    size = std::max(1, size);
    if (_fontSize == size) return;
    _fontSize = size;
    _cache->_isLayoutDirty = true;
}

void Text::SetAlignment(Alignment alignment) {
    if (_alignment == alignment) return;
    _alignment = alignment;
    _cache->_isTextureDirty = true;  // lines of different widths are aligned inside the texture
}

void Text::SetHorizontalOverflow(HorizontalOverflow overflow) {
    if (_horizontalOverflow == overflow) return;
    _horizontalOverflow = overflow;
    _cache->_isLayoutDirty = true;
}

void Text::SetVerticalOverflow(VerticalOverflow overflow) {
    if (_verticalOverflow == overflow) return;
    _verticalOverflow = overflow;
    _cache->_isLayoutDirty = true;
}

void Text::SetLineSpacing(float spacing) {
    if (_lineSpacing == spacing) return;
    _lineSpacing = spacing;
    _cache->_isLayoutDirty = true;
}

void Text::SetLanguage(std::string_view language) {
    if (_language == language) return;
    _language = language;
    // The language selects both the fallback fonts and the line breaking rules.
    _cache->_isLayoutDirty = true;
}

void Text::SetBestFit(bool isBestFit) {
    if (_isBestFit == isBestFit) return;
    _isBestFit = isBestFit;
    _cache->_isLayoutDirty = true;
}

int Text::GetMinFontSize() const { return _minFontSize > 0 ? _minFontSize : (_fontSize * 6 + 9) / 10; }

void Text::SetMinFontSize(int size) {
    size = std::max(0, size);
    if (_minFontSize == size) return;
    _minFontSize = size;
    if (_isBestFit) _cache->_isLayoutDirty = true;
}

void Text::SetOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = std::max(0.0f, width);
}

void Text::SetShadow(Color color, Vec2 offset) {
    _shadowColor = color;
    _shadowOffset = offset;
    _hasShadow = true;
}

float Text::GetAppliedFontSize() {
    EnsureLayout(CurrentPixelScale(), CurrentRect());
    if (_cache->_appliedPixelSize == _cache->_layoutPixelSize) return static_cast<float>(_fontSize);
    return static_cast<float>(_cache->_appliedPixelSize) / _cache->_layoutPixelScale;
}

bool Text::DoesFit() {
    float scale = CurrentPixelScale();
    Rect rect = CurrentRect();
    EnsureLayout(scale, rect);
    return LayoutFits(std::max(0.0f, rect.w) * scale, std::max(0.0f, rect.h) * scale);
}

bool Text::LayoutFits(float width, float height) const {
    constexpr float kSlack = 0.01f;  // pixels: a line exactly as wide as the rect fits
    return !_cache->_hasBrokenWord && (width < 0 || _cache->_widestLine <= width + kSlack) &&
           (height < 0 || _cache->_preferredHeight <= height + kSlack);
}

// The result is above zero in every case, which the divisions in the size getters rely on.
float Text::CurrentPixelScale() const {
    Canvas* canvas = Canvas::FindRootCanvas(_gameObject);
    float scale = canvas ? canvas->GetPixelScale() : Canvas::GetScreenScale();
    return scale > 0 ? scale : 1;
}

// Prefers the rectangle from the computed layout, then the RectTransform's own; without either it
// is empty, and an empty width turns wrapping off.
Rect Text::CurrentRect() const {
    RectTransform::Matrix m;
    Rect r;
    if (_gameObject && RectTransform::ComputeLayout(_gameObject, m, r)) return r;
    if (auto* rt = _gameObject ? _gameObject->GetComponent<RectTransform>() : nullptr) return rt->GetRect();
    return {};
}

void Text::Refresh() {
    EnsureLayout(CurrentPixelScale(), CurrentRect());
    EnsureTexture();
}

// Width of the widest paragraph if it were not wrapped, without trailing spaces. 150 pixels at
// scale 1.5 give 100 canvas units.
float Text::GetPreferredWidth() {
    EnsureLayout(CurrentPixelScale(), CurrentRect());
    return _cache->_preferredWidth / _cache->_layoutPixelScale;
}

// Counts the lines after wrapping but before truncation, so it tells how much height the text
// needs at its current width.
float Text::GetPreferredHeight() {
    EnsureLayout(CurrentPixelScale(), CurrentRect());
    return _cache->_preferredHeight / _cache->_layoutPixelScale;
}

const std::vector<Text::Line>& Text::GetLines() {
    EnsureLayout(CurrentPixelScale(), CurrentRect());
    return _cache->_lineList;
}

// Truncation removes lines but not their runs, so the list can go on past the last line; go by
// each line's _runStart and _runEnd.
const std::vector<Text::Run>& Text::GetRuns() {
    EnsureLayout(CurrentPixelScale(), CurrentRect());
    return _cache->_runList;
}

std::vector<std::string> Text::GetLineTexts() {
    std::vector<std::string> texts;
    // The offsets are bytes on sequence boundaries, so the cut never splits a character; trailing
    // spaces and line breaks are left out.
    for (const Line& line : GetLines()) texts.push_back(_text.substr(line._start, line._end - line._start));
    return texts;
}

void Text::EnsureLayout(float pixelScale, const Rect& rect) {
    if (!(pixelScale > 0)) pixelScale = 1;
    int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * pixelScale)));
    float wrapWidth = _horizontalOverflow == HorizontalOverflow::Wrap && rect.w > 0 ? rect.w * pixelScale : -1;
    float maxHeight = _verticalOverflow == VerticalOverflow::Truncate ? std::max(0.0f, rect.h * pixelScale) : -1;
    // Best fit also depends on the rect's height and, without wrapping, its width.
    float fitWidth = -1, fitHeight = -1;
    int minPixelSize = pixelSize;
    if (_isBestFit) {
        fitWidth = rect.w > 0 ? rect.w * pixelScale : -1;
        fitHeight = rect.h > 0 ? rect.h * pixelScale : -1;
        minPixelSize = std::clamp(static_cast<int>(std::lround(GetMinFontSize() * pixelScale)), 1, pixelSize);
    }
    int fontGeneration = TextBackend::GetSharedInstance().GetFontGeneration();
    if (!_cache->_isLayoutDirty && fontGeneration == _cache->_layoutFontGeneration &&
        pixelSize == _cache->_layoutPixelSize && std::fabs(wrapWidth - _cache->_layoutWrapWidth) < 0.5f &&
        std::fabs(maxHeight - _cache->_layoutMaxHeight) < 0.5f &&
        std::fabs(fitWidth - _cache->_layoutFitWidth) < 0.5f &&
        std::fabs(fitHeight - _cache->_layoutFitHeight) < 0.5f && minPixelSize == _cache->_layoutMinPixelSize) {
        _cache->_layoutPixelScale = pixelScale;
        return;
    }
    _cache->_isLayoutDirty = false;
    _cache->_layoutPixelSize = pixelSize;
    _cache->_layoutWrapWidth = wrapWidth;
    _cache->_layoutMaxHeight = maxHeight;
    _cache->_layoutFitWidth = fitWidth;
    _cache->_layoutFitHeight = fitHeight;
    _cache->_layoutMinPixelSize = minPixelSize;
    _cache->_layoutPixelScale = pixelScale;
    _cache->_layoutFontGeneration = fontGeneration;
    if (minPixelSize < pixelSize) LayoutBestFit(minPixelSize, pixelSize, wrapWidth, maxHeight, fitWidth, fitHeight);
    else Layout(pixelSize, wrapWidth, maxHeight);
    _cache->_isTextureDirty = true;
}

void Text::LayoutBestFit(int minPixelSize, int maxPixelSize, float wrapWidth, float maxHeight, float fitWidth,
                         float fitHeight) {
    // The full size first: most labels fit as they are and cost one layout.
    Layout(maxPixelSize, wrapWidth, maxHeight);
    if (LayoutFits(fitWidth, fitHeight)) return;
    // The largest size below that fits; the minimum when none does (an over-long word breaks).
    int low = minPixelSize, high = maxPixelSize - 1, best = minPixelSize, laidOut = maxPixelSize;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        Layout(middle, wrapWidth, maxHeight);
        laidOut = middle;
        if (LayoutFits(fitWidth, fitHeight)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (laidOut != best) Layout(best, wrapWidth, maxHeight);
}

void Text::Layout(int pixelSize, float wrapWidth, float maxHeight) {
    _cache->_lineList.clear();
    _cache->_runList.clear();
    _cache->_glyphList.clear();
    _cache->_preferredWidth = _cache->_preferredHeight = 0;
    _cache->_ascent = _cache->_descent = _cache->_lineHeight = 0;
    _cache->_appliedPixelSize = pixelSize;
    _cache->_widestLine = 0;
    _cache->_hasBrokenWord = false;
    FontCache::GetFallbackChain(_font, _language, _cache->_chainList);
    // Fonts of the chain open when a glyph needs them: a Latin label never opens the CJK faces.
    _cache->_fontList.assign(_cache->_chainList.size(), 0);
    _cache->_fontTriedList.assign(_cache->_chainList.size(), false);
    _cache->_fontPixelSize = pixelSize;
    TextBackend::FontId primaryFont = 0;
    for (int k = 0; k < static_cast<int>(_cache->_chainList.size()) && !primaryFont; ++k) primaryFont = FontAt(k);
    if (!primaryFont || _text.empty()) return;

    AssignFonts();
    int count = static_cast<int>(_cache->_glyphList.size());
    int start = 0;
    for (int g = 0; g <= count; ++g) {
        if (g < count && _cache->_glyphList[g]._code != '\n') continue;
        int end = g;
        if (end > start && _cache->_glyphList[end - 1]._code == '\r') --end;
        LayoutParagraph(start, end, wrapWidth);
        start = g + 1;
    }

    // Vertical metrics over the fonts in use: every glyph fits between the lines.
    TextBackend& backend = TextBackend::GetSharedInstance();
    TextBackend::FontMetrics primary = backend.GetMetrics(primaryFont);
    float ascent = primary._ascent;
    float descent = primary._descent;
    for (const Run& run : _cache->_runList) {
        TextBackend::FontMetrics m = backend.GetMetrics(_cache->_fontList[static_cast<size_t>(run._font)]);
        ascent = std::max(ascent, m._ascent);
        descent = std::max(descent, m._descent);
    }
    _cache->_ascent = ascent;
    _cache->_descent = descent;
    _cache->_lineHeight = std::max(primary._lineSkip, ascent + descent) * _lineSpacing;
    auto blockHeight = [&](size_t lines) {
        return lines == 0 ? 0.0f : ascent + descent + static_cast<float>(lines - 1) * _cache->_lineHeight;
    };
    _cache->_preferredHeight = blockHeight(_cache->_lineList.size());
    for (const Line& line : _cache->_lineList) _cache->_widestLine = std::max(_cache->_widestLine, line._width);
    if (maxHeight >= 0 && _cache->_lineList.size() > 1 && _cache->_lineHeight > 0) {
        // Whole lines only; the first line always shows.
        float fit = std::floor((maxHeight + 0.5f - (ascent + descent)) / _cache->_lineHeight) + 1;
        size_t keep = static_cast<size_t>(std::clamp(fit, 1.0f, static_cast<float>(_cache->_lineList.size())));
        _cache->_lineList.resize(keep);
    }
}

TextBackend::FontId Text::FontAt(int index) {
    auto k = static_cast<size_t>(index);
    if (!_cache->_fontTriedList[k]) {
        _cache->_fontTriedList[k] = true;
        _cache->_fontList[k] = TextBackend::GetSharedInstance().GetFont(_cache->_chainList[k], _cache->_fontPixelSize);
    }
    return _cache->_fontList[k];
}

void Text::AssignFonts() {
    int primary = 0;
    while (primary < static_cast<int>(_cache->_fontList.size()) && !FontAt(primary)) ++primary;
    TextBackend& backend = TextBackend::GetSharedInstance();
    auto provides = [&](int font, char32_t c) {
        TextBackend::FontId f = FontAt(font);
        return f && backend.HasGlyph(f, c);
    };
    int current = -1;
    size_t i = 0;
    while (i < _text.size()) {
        int byte = static_cast<int>(i);
        char32_t c = DecodeUtf8(_text, i);
        int font = -1;
        // Letters take the first font that has them; digits, spaces, punctuation and marks stay
        // in the current run when its font has them (fewer runs, and marks keep their base).
        if (!backend.IsLetter(c) && current >= 0 && provides(current, c)) {
            font = current;
        } else {
            for (int k = 0; k < static_cast<int>(_cache->_fontList.size()); ++k)
                if (provides(k, c)) {
                    font = k;
                    break;
                }
        }
        if (font < 0) font = current >= 0 ? current : primary;  // no font has it: the missing-glyph box
        _cache->_glyphList.push_back({byte, c, font});
        current = font;
    }
}

float Text::Measure(int start, int end) {
    float width = 0;
    int count = static_cast<int>(_cache->_glyphList.size());
    for (int s = start; s < end;) {
        int font = _cache->_glyphList[s]._font;
        int e = s + 1;
        while (e < end && _cache->_glyphList[e]._font == font) ++e;
        int b0 = _cache->_glyphList[s]._byte;
        int b1 = e < count ? _cache->_glyphList[e]._byte : static_cast<int>(_text.size());
        width += TextBackend::GetSharedInstance().MeasureWidth(
            _cache->_fontList[static_cast<size_t>(font)],
            std::string_view(_text).substr(static_cast<size_t>(b0), static_cast<size_t>(b1 - b0)));
        s = e;
    }
    return width;
}

void Text::LayoutParagraph(int start, int end, float wrapWidth) {
    auto trimEnd = [&](int s, int e) {
        while (e > s && IsBreakSpace(_cache->_glyphList[e - 1]._code)) --e;
        return e;
    };
    _cache->_preferredWidth = std::max(_cache->_preferredWidth, Measure(start, trimEnd(start, end)));
    TextBackend& backend = TextBackend::GetSharedInstance();
    std::u32string& codes = _cache->_paragraph;
    codes.clear();
    for (int g = start; g < end; ++g) codes.push_back(_cache->_glyphList[g]._code);
    std::vector<int>& breaks = _cache->_breakList;
    if (wrapWidth < 0 || end <= start || !backend.GetLineBreaks(codes, _language, breaks)) {
        AddLine(start, end);
        return;
    }
    std::vector<int>& clusters = _cache->_clusterList;
    bool isClustered = false, hasClusters = false;

    int lineStart = start;
    float lineWidth = 0;
    int segmentStart = start;
    for (int b : breaks) {
        int segmentEnd = start + b;
        // Korean breaks between words, not between the syllables of a word (a word too wide
        // for the line is still split below), whatever the label's language.
        if (segmentEnd < end && segmentEnd > start && IsHangul(_cache->_glyphList[segmentEnd - 1]._code) &&
            IsHangul(_cache->_glyphList[segmentEnd]._code))
            continue;
        int trimmed = trimEnd(segmentStart, segmentEnd);
        float width = Measure(segmentStart, trimmed);
        if (lineStart < segmentStart && lineWidth + width > wrapWidth) {
            AddLine(lineStart, segmentStart);
            lineStart = segmentStart;
            lineWidth = 0;
        }
        if (lineStart == segmentStart && width > wrapWidth && trimmed > segmentStart + 1) {
            // One word wider than the line: break it between characters (grapheme clusters).
            _cache->_hasBrokenWord = true;
            if (!isClustered) {
                isClustered = true;
                hasClusters = backend.GetClusterBoundaries(codes, clusters);
            }
            int previous = segmentStart;
            if (hasClusters) {
                for (int c : clusters) {
                    int boundary = start + c;
                    if (boundary <= segmentStart) continue;
                    if (boundary > trimmed) break;
                    if (previous > lineStart && Measure(lineStart, boundary) > wrapWidth) {
                        AddLine(lineStart, previous);
                        lineStart = previous;
                    }
                    previous = boundary;
                }
            }
            lineWidth = Measure(lineStart, segmentEnd);
        } else {
            lineWidth += width + Measure(trimmed, segmentEnd);
        }
        segmentStart = segmentEnd;
    }
    AddLine(lineStart, end);
}

// Trims the range, turns it into byte offsets and cuts it into runs wherever the font changes. Run
// positions start at 0 at the line's left edge; alignment is added when painting.
void Text::AddLine(int start, int end) {
    while (end > start && IsBreakSpace(_cache->_glyphList[end - 1]._code)) --end;
    int count = static_cast<int>(_cache->_glyphList.size());
    // An index past the last glyph stands for the end of the string.
    auto byteAt = [&](int g) { return g < count ? _cache->_glyphList[g]._byte : static_cast<int>(_text.size()); };
    Line line;
    line._start = byteAt(start);
    line._end = byteAt(end);
    line._runStart = static_cast<int>(_cache->_runList.size());
    float x = 0;
    for (int s = start; s < end;) {
        int font = _cache->_glyphList[s]._font;
        int e = s + 1;
        while (e < end && _cache->_glyphList[e]._font == font) ++e;
        Run run;
        run._start = byteAt(s);
        run._end = byteAt(e);
        run._font = font;
        run._x = x;
        run._width = Measure(s, e);
        x += run._width;
        _cache->_runList.push_back(run);
        s = e;
    }
    line._runEnd = static_cast<int>(_cache->_runList.size());
    line._width = x;
    _cache->_lineList.push_back(line);
}

void Text::ReleaseTexture() {
    if (_cache->_textureRenderer && _cache->_textureRenderer == Renderer::Get()) {
        if (_cache->_texture) _cache->_textureRenderer->DestroyTexture(_cache->_texture);
        if (_cache->_outlineTexture) _cache->_textureRenderer->DestroyTexture(_cache->_outlineTexture);
    }
    _cache->_texture = _cache->_outlineTexture = 0;
    _cache->_textureRenderer = nullptr;
    _cache->_textureWidth = _cache->_textureHeight = 0;
}

void Text::EnsureTexture() {
    Renderer* renderer = Renderer::Get();
    if (_cache->_texture && _cache->_textureRenderer != renderer) {
        // A new backend: the old one's textures are gone with it.
        _cache->_texture = _cache->_outlineTexture = 0;
        _cache->_isTextureDirty = true;
    }
    // The outline is baked at a whole number of pixels: its width (not its colour) renders anew.
    const int outlineRadius =
        _outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(_outlineWidth * _cache->_layoutPixelScale))) : 0;
    if (outlineRadius != _cache->_outlineRadius) _cache->_isTextureDirty = true;
    if (!_cache->_isTextureDirty) return;
    _cache->_isTextureDirty = false;
    ReleaseTexture();
    _cache->_outlineRadius = outlineRadius;
    float widest = 0;
    for (const Line& line : _cache->_lineList) widest = std::max(widest, line._width);
    if (_cache->_lineList.empty() || widest <= 0) return;
    int width = std::min(kMaxTextureSize, static_cast<int>(std::ceil(widest)));
    float blockHeight =
        _cache->_ascent + _cache->_descent + static_cast<float>(_cache->_lineList.size() - 1) * _cache->_lineHeight;
    int height = std::min(kMaxTextureSize, std::max(1, static_cast<int>(std::ceil(blockHeight))));
    const bool hasOutline = outlineRadius > 0 && std::max(width, height) + 2 * outlineRadius <= kMaxTextureSize;
    if (renderer->IsNull()) {
        // Nothing will show the pixels: the label keeps its size and place, never its glyphs.
        SetTexture(renderer, renderer->CreateTexture(width, height, nullptr), width, height);
        if (hasOutline && _cache->_texture)
            _cache->_outlineTexture =
                renderer->CreateTexture(width + 2 * outlineRadius, height + 2 * outlineRadius, nullptr);
        return;
    }

    // White glyph coverage in the alpha channel (RGBA bytes); the colour is a tint at draw time.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const uint8_t clearPixel[4] = {255, 255, 255, 0};
    for (uint32_t& p : pixels) std::memcpy(&p, clearPixel, 4);
    int column = static_cast<int>(_alignment) % 3;
    std::vector<TextBackend::PlacedRun>& placed = _cache->_placedList;
    placed.clear();
    for (size_t k = 0; k < _cache->_lineList.size(); ++k) {
        const Line& line = _cache->_lineList[k];
        float baseline = _cache->_ascent + static_cast<float>(k) * _cache->_lineHeight;
        float x0 = column == 0 ? 0 : column == 1 ? std::floor((width - line._width) * 0.5f) : width - line._width;
        for (int r = line._runStart; r < line._runEnd; ++r) {
            const Run& run = _cache->_runList[static_cast<size_t>(r)];
            TextBackend::PlacedRun p;
            p._font = _cache->_fontList[static_cast<size_t>(run._font)];
            p._text = std::string_view(_text).substr(static_cast<size_t>(run._start),
                                                     static_cast<size_t>(run._end - run._start));
            p._left = x0 + run._x;
            p._baseline = baseline;
            placed.push_back(p);
        }
    }
    TextBackend::GetSharedInstance().Rasterize(placed, width, height, pixels.data());
    SetTexture(renderer, renderer->CreateTexture(width, height, pixels.data()), width, height);
    if (hasOutline && _cache->_texture) {
        std::vector<uint32_t> outline;
        MakeOutline(pixels, width, height, outlineRadius, outline);
        _cache->_outlineTexture =
            renderer->CreateTexture(width + 2 * outlineRadius, height + 2 * outlineRadius, outline.data());
    }
}

// The glyphs' coverage grown by a disc of the radius (a maximum over the disc, taken as rows
// of running maxima), into a picture `radius` pixels larger on every side.
void Text::MakeOutline(const std::vector<uint32_t>& glyphs, int width, int height, int radius,
                       std::vector<uint32_t>& out) {
    const int w = width + 2 * radius, h = height + 2 * radius;
    const size_t plane = static_cast<size_t>(w) * static_cast<size_t>(h);
    // rows[k]: the coverage's maximum over x - k .. x + k of each row, k = 0 .. radius.
    std::vector<uint8_t> rows(plane * static_cast<size_t>(radius + 1), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t rgba[4];
            std::memcpy(rgba, &glyphs[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)], 4);
            rows[static_cast<size_t>(y + radius) * static_cast<size_t>(w) + static_cast<size_t>(x + radius)] = rgba[3];
        }
    const size_t stride = static_cast<size_t>(w);
    for (int k = 1; k <= radius; ++k) {
        const uint8_t* previous = &rows[plane * static_cast<size_t>(k - 1)];
        uint8_t* current = &rows[plane * static_cast<size_t>(k)];
        for (int y = 0; y < h; ++y) {
            const uint8_t* p = previous + static_cast<size_t>(y) * stride;
            uint8_t* c = current + static_cast<size_t>(y) * stride;
            c[0] = std::max(p[0], w > 1 ? p[1] : uint8_t{0});
            for (int x = 1; x + 1 < w; ++x) c[x] = std::max(std::max(p[x - 1], p[x]), p[x + 1]);
            if (w > 1) c[w - 1] = std::max(p[w - 2], p[w - 1]);
        }
    }
    // Row by row: the disc's rows above and below, each at its half width.
    std::vector<uint8_t> grown(plane, 0);
    for (int dy = -radius; dy <= radius; ++dy) {
        const float r = static_cast<float>(radius) + 0.5f;
        const int reach =
            std::min(radius, static_cast<int>(std::sqrt(std::max(0.0f, r * r - static_cast<float>(dy * dy)))));
        const uint8_t* source = &rows[plane * static_cast<size_t>(reach)];
        for (int y = std::max(0, -dy); y < std::min(h, h - dy); ++y) {
            const uint8_t* from = source + static_cast<size_t>(y + dy) * stride;
            uint8_t* to = &grown[static_cast<size_t>(y) * stride];
            for (int x = 0; x < w; ++x) to[x] = std::max(to[x], from[x]);
        }
    }
    out.resize(plane);
    for (size_t i = 0; i < plane; ++i) {
        const uint8_t rgba[4] = {255, 255, 255, grown[i]};
        std::memcpy(&out[i], rgba, 4);
    }
}

void Text::SetTexture(Renderer* renderer, TextureId texture, int width, int height) {
    _cache->_texture = texture;
    // A zero handle keeps no renderer, so there is nothing to release later.
    _cache->_textureRenderer = _cache->_texture ? renderer : nullptr;
    _cache->_textureWidth = width;
    _cache->_textureHeight = height;
    ++_cache->_renderCount;
}

void Text::Draw(const UiDrawContext& context) {
    if (_text.empty()) return;
    Color color{_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b,
                _color.a * _stateTint.a * context._alpha};
    if (color.a <= 0) return;
    float scale = context._pixelScale > 0 ? context._pixelScale : 1;
    EnsureLayout(scale, context._localRect);
    EnsureTexture();
    if (!_cache->_texture) return;
    const Rect& rect = context._localRect;
    float w = static_cast<float>(_cache->_textureWidth) / scale, h = static_cast<float>(_cache->_textureHeight) / scale;
    int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - w) * 0.5f : rect.x + rect.w - w;
    float y = row == 0 ? rect.y + rect.h - h : row == 1 ? rect.y + (rect.h - h) * 0.5f : rect.y;
    const Rect drawn{x, y, w, h};
    const Color tint = _stateTint;
    auto tinted = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * color.a}; };
    if (_hasShadow && _shadowColor.a > 0) DrawCopy(context, drawn, _shadowOffset, tinted(_shadowColor));
    if (_cache->_outlineTexture && _outlineColor.a > 0) {
        const float pad = static_cast<float>(_cache->_outlineRadius) / scale;
        UiRender::DrawLocalRect(context._toScreen, {x - pad, y - pad, w + 2 * pad, h + 2 * pad}, {0, 0, 1, 1}, nullptr,
                                _cache->_outlineTexture, tinted(_outlineColor), true);
    }
    UiRender::DrawLocalRect(context._toScreen, drawn, {0, 0, 1, 1}, nullptr, _cache->_texture, color, true);
}

void Text::DrawCopy(const UiDrawContext& context, const Rect& rect, Vec2 offset, Color color) {
    UiRender::DrawLocalRect(context._toScreen, {rect.x + offset.x, rect.y + offset.y, rect.w, rect.h}, {0, 0, 1, 1},
                            nullptr, _cache->_texture, color, true);
}
