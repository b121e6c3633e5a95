/*
 * Turns a UTF-8 string into one texture of white glyphs and draws it as a tinted quad. Setters
 * only mark cached state dirty; the work waits until a getter, Refresh or Draw asks for it.
 * EnsureLayout must run before EnsureTexture, because a new layout is what makes the texture
 * stale. Layout splits the string into glyphs with a font each, then into paragraphs, lines and
 * single-font runs, and EnsureTexture paints these runs. Glyph positions are indices during
 * layout, while finished lines and runs hold byte offsets into the string. Cached sizes are in
 * pixels and are divided by the pixel scale to get canvas units.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/util/Log.h"
#include "engine/ui/UiRender.h"

QUILLBY_REGISTER_COMPONENT(Text)

namespace {
// Upper limit for each side of the texture; whatever part of the text lies outside is cut off when
// the glyphs are copied.
constexpr int kMaxTextureSize = 8192;

// The order matters: an alignment's value modulo 3 is its column and divided by 3 its row, so
// MiddleRight, 5, is column 2 and row 1.
const char* const kAlignmentNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                       "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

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

// The Unicode property also covers the no-break space, so that one is trimmed from line ends as
// well.
bool IsBreakSpace(char32_t c) { return c == '\t' || u_isUWhiteSpace(static_cast<UChar32>(c)); }

// Syllables, Jamo and compatibility Jamo.
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Breakers are created once per language and stay owned by the map. All labels of a language share
// one, so a paragraph must be finished with it before the next sets its text. Null means that no
// breaker could be made, and the paragraph then stays on one line.
icu::BreakIterator* LineBreaker(const std::string& language) {
    static std::map<std::string, std::unique_ptr<icu::BreakIterator>> breakers;
    auto it = breakers.find(language);
    if (it != breakers.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    // Japanese keeps small kana and prolonged sound marks off the start of a line.
    std::string tag = language.rfind("ja", 0) == 0 && language.find("-u-") == std::string::npos ? language + "-u-lb-strict"
                                                                                                 : language;
    // "ja-JP" arrives here as "ja-JP-u-lb-strict"; a tag that already has a -u- extension keeps
    // its own settings.
    icu::Locale locale = language.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(tag.c_str(), status);
    if (U_FAILURE(status)) {
        // ICU calls do nothing when handed a failed status, so it must be reset before the breaker
        // is created.
        status = U_ZERO_ERROR;
        locale = icu::Locale::getRoot();
    }
    std::unique_ptr<icu::BreakIterator> breaker(icu::BreakIterator::createLineInstance(locale, status));
    if (U_FAILURE(status)) {
        Log::Error(std::string("TEXT: no line breaker for \"") + language + "\": " + u_errorName(status));
        breaker.reset();
    }
    // A null breaker is stored too, so a failure is logged once per language and not at every
    // layout.
    return breakers.emplace(language, std::move(breaker)).first->second.get();
}

// One shared breaker for user-perceived characters, so that a base letter and its combining marks
// are not split. If it is null, words that are too wide stay whole.
icu::BreakIterator* ClusterBreaker() {
    static std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> b(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) b.reset();
        return b;
    }();
    return breaker.get();
}

// Paragraph text for ICU and the maps between its UTF-16 units and glyph indices.
struct Utf16Map {
    icu::UnicodeString _text;
    // Holds indices into the whole glyph list, unlike the map below. If glyphs 10 and 11 form the
    // paragraph and 11 needs a surrogate pair, this is {10, 11, 11, 12} and the other {0, 1, 3};
    // the last entries stand for the paragraph's end.
    std::vector<int> _unitToGlyph;  // size length + 1
    std::vector<int> _glyphToUnit;  // relative glyph index -> unit
};
}  // namespace

Text::Text() { _isRaycastTarget = false; }

// The texture is released in OnDestroy, while the renderer surely exists; a component that never
// woke never drew.
Text::~Text() = default;

// Values that affect layout or texture go through the setters, so only real changes mark the cache
// dirty. Colour and the raycast flag are read directly, as neither changes the pixels.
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

// Lays out again only if something is dirty or the pixel size, wrap width or height limit has
// changed. A wrap width or height limit of -1 means that there is none.
void Text::EnsureLayout(float pixelScale, const Rect& rect) {
    if (!(pixelScale > 0)) pixelScale = 1;
    // Fonts open at whole pixel sizes: size 14 at scale 1.25 is 17.5 and becomes 18.
    int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * pixelScale)));
    float wrapWidth = _horizontalOverflow == HorizontalOverflow::Wrap && rect.w > 0 ? rect.w * pixelScale : -1;
    float maxHeight = _verticalOverflow == VerticalOverflow::Truncate ? std::max(0.0f, rect.h * pixelScale) : -1;
    // The comparison is with the values of the last real layout, so small changes add up until
    // they reach half a pixel and cannot drift unnoticed.
    if (!_cache->_isLayoutDirty && pixelSize == _cache->_layoutPixelSize && std::fabs(wrapWidth - _cache->_layoutWrapWidth) < 0.5f &&
        std::fabs(maxHeight - _cache->_layoutMaxHeight) < 0.5f) {
        // Different scales can round to the same pixel size; the layout is kept, but the getters
        // must divide by the current scale.
        _cache->_layoutPixelScale = pixelScale;
        return;
    }
    _cache->_isLayoutDirty = false;
    _cache->_layoutPixelSize = pixelSize;
    _cache->_layoutWrapWidth = wrapWidth;
    _cache->_layoutMaxHeight = maxHeight;
    _cache->_layoutPixelScale = pixelScale;
    Layout(pixelSize, wrapWidth, maxHeight);
    _cache->_isTextureDirty = true;
}

// Rebuilds glyphs, runs, lines and metrics from nothing. If no font opens or the text is empty,
// the lists stay empty and the sizes zero.
void Text::Layout(int pixelSize, float wrapWidth, float maxHeight) {
    _cache->_lineList.clear();
    _cache->_runList.clear();
    _cache->_glyphList.clear();
    _cache->_preferredWidth = _cache->_preferredHeight = 0;
    _cache->_ascent = _cache->_descent = _cache->_lineHeight = 0;
    FontCache::GetFallbackChain(_font, _language, _cache->_chainList);
    // Fonts of the chain open when a glyph needs them: a Latin label never opens the CJK faces.
    _cache->_fontList.assign(_cache->_chainList.size(), nullptr);
    _cache->_fontTriedList.assign(_cache->_chainList.size(), false);
    // Must be set before the first FontAt call, which opens fonts at this size.
    _cache->_fontPixelSize = pixelSize;
    TTF_Font* primaryFont = nullptr;
    for (int k = 0; k < static_cast<int>(_cache->_chainList.size()) && !primaryFont; ++k) primaryFont = FontAt(k);
    if (!primaryFont || _text.empty()) return;

    AssignFonts();
    int count = static_cast<int>(_cache->_glyphList.size());
    int start = 0;
    // Runs one step past the last glyph to close the final paragraph, so "a\n" gives two lines,
    // the second empty.
    for (int g = 0; g <= count; ++g) {
        if (g < count && _cache->_glyphList[g]._code != '\n') continue;
        int end = g;
        // Drops the carriage return of a CR LF pair, which would otherwise be drawn as a glyph.
        if (end > start && _cache->_glyphList[end - 1]._code == '\r') --end;
        LayoutParagraph(start, end, wrapWidth);
        start = g + 1;
    }

    // Vertical metrics over the fonts in use: every glyph fits between the lines.
    float ascent = static_cast<float>(TTF_FontAscent(primaryFont));
    // SDL_ttf reports the descent as a negative number below the baseline.
    float descent = static_cast<float>(-TTF_FontDescent(primaryFont));
    for (const Run& run : _cache->_runList) {
        // Not null here: AssignFonts gives glyphs only fonts that FontAt has opened.
        TTF_Font* f = _cache->_fontList[static_cast<size_t>(run._font)];
        ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(f)));
        descent = std::max(descent, static_cast<float>(-TTF_FontDescent(f)));
    }
    _cache->_ascent = ascent;
    _cache->_descent = descent;
    _cache->_lineHeight = std::max(static_cast<float>(TTF_FontLineSkip(primaryFont)), ascent + descent) * _lineSpacing;
    // The last line adds no gap below it: with ascent 20, descent 5 and line height 30, three
    // lines take 25 + 60 = 85 pixels.
    auto blockHeight = [&](size_t lines) {
        return lines == 0 ? 0.0f : ascent + descent + static_cast<float>(lines - 1) * _cache->_lineHeight;
    };
    _cache->_preferredHeight = blockHeight(_cache->_lineList.size());
    // A line spacing of zero would make the division below fail.
    if (maxHeight >= 0 && _cache->_lineList.size() > 1 && _cache->_lineHeight > 0) {
        // Whole lines only; the first line always shows.
        float fit = std::floor((maxHeight + 0.5f - (ascent + descent)) / _cache->_lineHeight) + 1;
        // With the numbers above and a limit of 60, (60.5 - 25) / 30 rounds down to 1, plus 1
        // keeps two lines. The clamp comes before the cast because a tiny limit makes the value
        // negative, which size_t cannot hold.
        size_t keep = static_cast<size_t>(std::clamp(fit, 1.0f, static_cast<float>(_cache->_lineList.size())));
        _cache->_lineList.resize(keep);
    }
}

// Opens a font of the chain on first use and remembers the outcome. A failed font stays null and
// is not tried again until the next layout.
TTF_Font* Text::FontAt(int index) {
    auto k = static_cast<size_t>(index);
    if (!_cache->_fontTriedList[k]) {
        _cache->_fontTriedList[k] = true;
        _cache->_fontList[k] = FontCache::Get(_cache->_chainList[k], _cache->_fontPixelSize);
    }
    return _cache->_fontList[k];
}

// Adds one glyph per code point, line breaks included, each with its byte offset and font. Layout
// has already made sure that at least one font opens, so the primary index is valid.
void Text::AssignFonts() {
    int primary = 0;
    while (primary < static_cast<int>(_cache->_fontList.size()) && !FontAt(primary)) ++primary;
    // Asking opens the font, so fonts late in the chain are touched only when the earlier ones
    // lack the character.
    auto provides = [&](int font, char32_t c) {
        TTF_Font* f = FontAt(font);
        return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
    };
    int current = -1;
    size_t i = 0;
    while (i < _text.size()) {
        // Taken before decoding, which moves i past the sequence.
        int byte = static_cast<int>(i);
        char32_t c = DecodeUtf8(_text, i);
        int font = -1;
        // Letters take the first font that has them; digits, spaces, punctuation and marks stay
        // in the current run when its font has them (fewer runs, and marks keep their base).
        if (!u_isalpha(static_cast<UChar32>(c)) && current >= 0 && provides(current, c)) {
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

// Sums the widths of the single-font stretches in a glyph range. Each stretch is measured as a
// whole string, so kerning can make it differ from the sum of its glyphs.
float Text::Measure(int start, int end) {
    float width = 0;
    int count = static_cast<int>(_cache->_glyphList.size());
    for (int s = start; s < end;) {
        int font = _cache->_glyphList[s]._font;
        int e = s + 1;
        while (e < end && _cache->_glyphList[e]._font == font) ++e;
        int b0 = _cache->_glyphList[s]._byte;
        int b1 = e < count ? _cache->_glyphList[e]._byte : static_cast<int>(_text.size());
        // SDL_ttf wants a terminated string, so the slice is copied into a buffer that is reused
        // between calls.
        _cache->_scratch.assign(_text, static_cast<size_t>(b0), static_cast<size_t>(b1 - b0));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(_cache->_fontList[static_cast<size_t>(font)], _cache->_scratch.c_str(), &w, &h) == 0) width += static_cast<float>(w);
        s = e;
    }
    return width;
}

// Fills lines greedily with segments, the stretches between allowed breaks. Spaces at the end of a
// line do not count towards its width.
void Text::LayoutParagraph(int start, int end, float wrapWidth) {
    auto trimEnd = [&](int s, int e) {
        while (e > s && IsBreakSpace(_cache->_glyphList[e - 1]._code)) --e;
        return e;
    };
    _cache->_preferredWidth = std::max(_cache->_preferredWidth, Measure(start, trimEnd(start, end)));
    icu::BreakIterator* lines = wrapWidth >= 0 ? LineBreaker(_language) : nullptr;
    // An empty paragraph still adds its line, which keeps blank lines visible.
    if (!lines || end <= start) {
        AddLine(start, end);
        return;
    }
    static Utf16Map map;
    map._text.remove();
    map._unitToGlyph.clear();
    map._glyphToUnit.clear();
    for (int g = start; g < end; ++g) {
        map._glyphToUnit.push_back(map._text.length());
        int before = map._text.length();
        map._text.append(static_cast<UChar32>(_cache->_glyphList[g]._code));
        for (int u = before; u < map._text.length(); ++u) map._unitToGlyph.push_back(g);
    }
    map._glyphToUnit.push_back(map._text.length());
    map._unitToGlyph.push_back(end);
    // ICU goes on reading this string, so the map must not change until the paragraph is done.
    lines->setText(map._text);
    icu::BreakIterator* clusters = nullptr;

    int lineStart = start;
    float lineWidth = 0;
    int segmentStart = start;
    for (int32_t b = lines->next(); b != icu::BreakIterator::DONE; b = lines->next()) {
        int segmentEnd = map._unitToGlyph[static_cast<size_t>(b)];
        // Korean breaks between words, not between the syllables of a word (a word too wide
        // for the line is still split below), whatever the label's language.
        if (segmentEnd < end && segmentEnd > start && IsHangul(_cache->_glyphList[segmentEnd - 1]._code) &&
            IsHangul(_cache->_glyphList[segmentEnd]._code))
            continue;
        // After a skipped break segmentStart has not moved, so this segment may join several of
        // ICU's.
        int trimmed = trimEnd(segmentStart, segmentEnd);
        float width = Measure(segmentStart, trimmed);
        // At a wrap width of 100, a line of 70 and a word of 40 make 110, so the word starts a new
        // line. Its trailing space is not in the 40 and cannot push it over.
        if (lineStart < segmentStart && lineWidth + width > wrapWidth) {
            AddLine(lineStart, segmentStart);
            lineStart = segmentStart;
            lineWidth = 0;
        }
        // Reached only by a word at the start of its line, possibly just moved there; a single
        // glyph cannot be split further.
        if (lineStart == segmentStart && width > wrapWidth && trimmed > segmentStart + 1) {
            // One word wider than the line: break it between characters (grapheme clusters).
            if (!clusters && (clusters = ClusterBreaker())) clusters->setText(map._text);
            int previous = segmentStart;
            if (clusters) {
                for (int32_t c = clusters->following(map._glyphToUnit[static_cast<size_t>(segmentStart - start)]);
                     c != icu::BreakIterator::DONE; c = clusters->next()) {
                    int boundary = map._unitToGlyph[static_cast<size_t>(c)];
                    if (boundary > trimmed) break;
                    // The first test leaves at least one cluster on each line, so even a width
                    // below one cluster makes progress. With clusters of 10 and a width of 25,
                    // "abcde" becomes "ab", "cd" and an open "e".
                    if (previous > lineStart && Measure(lineStart, boundary) > wrapWidth) {
                        AddLine(lineStart, previous);
                        lineStart = previous;
                    }
                    previous = boundary;
                }
            }
            // The rest of the word stays open, so the next word may still join its line.
            lineWidth = Measure(lineStart, segmentEnd);
        } else {
            // The spaces count now, because a following word would stand after them.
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
    // The stored pointer is only compared until it proves to be the current renderer, since a
    // replaced one may be gone; in that case the handle is simply forgotten.
    if (_cache->_texture && _cache->_textureRenderer && _cache->_textureRenderer == Renderer::Get()) _cache->_textureRenderer->DestroyTexture(_cache->_texture);
    _cache->_texture = 0;
    _cache->_textureRenderer = nullptr;
    _cache->_textureWidth = _cache->_textureHeight = 0;
}

void Text::EnsureTexture() {
    Renderer* renderer = Renderer::Get();
    if (_cache->_texture && _cache->_textureRenderer != renderer) {
        // A new backend: the old one's textures are gone with it.
        _cache->_texture = 0;
        _cache->_isTextureDirty = true;
    }
    if (!_cache->_isTextureDirty) return;
    // Cleared before the early returns, so text with nothing to show, or a texture that could not
    // be created, is not tried again every frame.
    _cache->_isTextureDirty = false;
    ReleaseTexture();
    float widest = 0;
    for (const Line& line : _cache->_lineList) widest = std::max(widest, line._width);
    if (_cache->_lineList.empty() || widest <= 0) return;
    int width = std::min(kMaxTextureSize, static_cast<int>(std::ceil(widest)));
    // The same sum as in Layout, but over the lines left after truncation.
    float blockHeight = _cache->_ascent + _cache->_descent + static_cast<float>(_cache->_lineList.size() - 1) * _cache->_lineHeight;
    int height = std::min(kMaxTextureSize, std::max(1, static_cast<int>(std::ceil(blockHeight))));
    if (renderer->IsNull()) {
        // Nothing will show the pixels: the label keeps its size and place, never its glyphs.
        SetTexture(renderer, renderer->CreateTexture(width, height, nullptr), width, height);
        return;
    }

    // White glyph coverage in the alpha channel (RGBA bytes); the colour is a tint at draw time.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Transparent pixels are white too, so filtering at glyph edges would not mix in a dark
    // colour.
    const uint8_t clearPixel[4] = {255, 255, 255, 0};
    for (uint32_t& p : pixels) std::memcpy(&p, clearPixel, 4);
    int column = static_cast<int>(_alignment) % 3;
    for (size_t k = 0; k < _cache->_lineList.size(); ++k) {
        const Line& line = _cache->_lineList[k];
        float baseline = _cache->_ascent + static_cast<float>(k) * _cache->_lineHeight;
        // Centring rounds down to a whole pixel: a line of 60 in a width of 101 starts at 20, not
        // 20.5.
        float x0 = column == 0 ? 0 : column == 1 ? std::floor((width - line._width) * 0.5f) : width - line._width;
        for (int r = line._runStart; r < line._runEnd; ++r) {
            const Run& run = _cache->_runList[static_cast<size_t>(r)];
            TTF_Font* font = _cache->_fontList[static_cast<size_t>(run._font)];
            _cache->_scratch.assign(_text, static_cast<size_t>(run._start), static_cast<size_t>(run._end - run._start));
            if (_cache->_scratch.empty()) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, _cache->_scratch.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) continue;
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                int left = static_cast<int>(std::lround(x0 + run._x));
                // A rendered surface has its baseline at its own font's ascent, so this puts runs
                // of different fonts on one baseline: with a shared ascent of 20, a font with
                // ascent 16 starts 4 pixels lower.
                int top = static_cast<int>(std::lround(baseline - static_cast<float>(TTF_FontAscent(font))));
                for (int y = 0; y < argb->h; ++y) {
                    int dy = top + y;
                    if (dy < 0 || dy >= height) continue;
                    // The pitch is in bytes and may include padding, so rows cannot be stepped by
                    // the width.
                    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                        static_cast<size_t>(y) * argb->pitch);
                    for (int x = 0; x < argb->w; ++x) {
                        int dx = left + x;
                        if (dx < 0 || dx >= width) continue;
                        // In this format alpha is the top byte of the 32-bit value on any byte
                        // order, while the output is addressed byte by byte.
                        uint8_t alpha = static_cast<uint8_t>(row[x] >> 24);
                        if (!alpha) continue;
                        auto* out = reinterpret_cast<uint8_t*>(&pixels[static_cast<size_t>(dy) * width + dx]);
                        // Surfaces of neighbouring runs or lines can overlap; the larger coverage
                        // wins, so none erases another.
                        out[3] = std::max(out[3], alpha);
                    }
                }
                SDL_UnlockSurface(argb);
                // The conversion may have returned a second surface; the original is freed below
                // in either case.
                if (argb != glyphs) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(glyphs);
        }
    }
    SetTexture(renderer, renderer->CreateTexture(width, height, pixels.data()), width, height);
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
    // Returns before the layout, so an invisible label costs neither layout nor texture.
    if (color.a <= 0) return;
    float scale = context._pixelScale > 0 ? context._pixelScale : 1;
    EnsureLayout(scale, context._localRect);
    EnsureTexture();
    if (!_cache->_texture) return;
    const Rect& rect = context._localRect;
    // The texture is in pixels and the rectangle in canvas units: 300 pixels at scale 2 are 150
    // units.
    float w = static_cast<float>(_cache->_textureWidth) / scale, h = static_cast<float>(_cache->_textureHeight) / scale;
    int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - w) * 0.5f : rect.x + rect.w - w;
    // Y grows upwards here: in a rectangle from 0 to 100, a block 30 high starts at 70 for the
    // upper row, 35 for the middle and 0 for the lower. A block higher than the rectangle sticks
    // out on the side away from its alignment, or evenly when centred.
    float y = row == 0 ? rect.y + rect.h - h : row == 1 ? rect.y + (rect.h - h) * 0.5f : rect.y;
    UiRender::DrawLocalRect(context._toScreen, {x, y, w, h}, {0, 0, 1, 1}, nullptr, _cache->_texture, color, true);
}
