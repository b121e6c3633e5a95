#include "engine/render/SdlTextBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/io/Resources.h"
#include "engine/util/Log.h"

namespace {
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        static bool isLogged = false;
        if (!isLogged) Log::Error(std::string("FONT: TTF_Init failed: ") + TTF_GetError());
        isLogged = true;
        return false;
    }
    return true;
}
}  // namespace

TextBackend& TextBackend::GetSharedInstance() {
    static SdlTextBackend backend;
    return backend;
}

struct SdlTextBackend::Impl {
    std::map<std::string, std::unique_ptr<icu::BreakIterator>, std::less<>> _lineBreakers;  // null: failed
    std::unique_ptr<icu::BreakIterator> _clusterBreaker;
    bool _isClusterBreakerTried = false;
    // The paragraph in UTF-16 for ICU and the code point index of each unit (size length + 1).
    icu::UnicodeString _text;
    std::vector<int> _unitToCode;

    void SetText(std::u32string_view text) {
        _text.remove();
        _unitToCode.clear();
        for (size_t k = 0; k < text.size(); ++k) {
            int before = _text.length();
            _text.append(static_cast<UChar32>(text[k]));
            for (int u = before; u < _text.length(); ++u) _unitToCode.push_back(static_cast<int>(k));
        }
        _unitToCode.push_back(static_cast<int>(text.size()));
    }

    icu::BreakIterator* LineBreaker(std::string_view languageView) {
        auto it = _lineBreakers.find(languageView);
        if (it != _lineBreakers.end()) return it->second.get();
        std::string language(languageView);
        UErrorCode status = U_ZERO_ERROR;
        // Japanese keeps small kana and prolonged sound marks off the start of a line.
        std::string tag = language.rfind("ja", 0) == 0 && language.find("-u-") == std::string::npos
                              ? language + "-u-lb-strict"
                              : language;
        icu::Locale locale =
            language.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(tag.c_str(), status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            locale = icu::Locale::getRoot();
        }
        std::unique_ptr<icu::BreakIterator> breaker(icu::BreakIterator::createLineInstance(locale, status));
        if (U_FAILURE(status)) {
            Log::Error(std::string("TEXT: no line breaker for \"") + language + "\": " + u_errorName(status));
            breaker.reset();
        }
        return _lineBreakers.emplace(language, std::move(breaker)).first->second.get();
    }

    icu::BreakIterator* ClusterBreaker() {
        if (!_isClusterBreakerTried) {
            _isClusterBreakerTried = true;
            UErrorCode status = U_ZERO_ERROR;
            _clusterBreaker.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status)) {
                Log::Error(std::string("TEXT: no grapheme cluster breaker: ") + u_errorName(status));
                _clusterBreaker.reset();
            }
        }
        return _clusterBreaker.get();
    }

    // Every boundary after the start, as code point indices.
    void Collect(icu::BreakIterator* breaker, std::vector<int>& out) {
        out.clear();
        breaker->setText(_text);
        for (int32_t b = breaker->next(); b != icu::BreakIterator::DONE; b = breaker->next())
            out.push_back(_unitToCode[static_cast<size_t>(b)]);
    }
};

SdlTextBackend::SdlTextBackend() : _impl(std::make_unique<Impl>()) {}

SdlTextBackend::~SdlTextBackend() = default;  // fonts die with SDL_ttf at exit

SdlTextBackend::FontFile& SdlTextBackend::Resolve(const std::string& path) {
    auto it = _fileMap.find(path);
    if (it != _fileMap.end()) return it->second;
    FontFile& f = _fileMap[path];
    f._isAvailable = Resources::ResolveFont(path, f._file, f._index);  // logs a missing one
    return f;
}

TTF_Font* SdlTextBackend::FontOf(FontId font) const {
    size_t k = static_cast<size_t>(font - _firstId);
    return font >= _firstId && k < _fontList.size() ? _fontList[k] : nullptr;
}

TextBackend::FontId SdlTextBackend::GetFont(std::string_view path, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    std::string key = std::to_string(pixelSize) + " " + std::string(path);
    if (auto it = _idMap.find(key); it != _idMap.end()) return it->second;
    TTF_Font* font = nullptr;
    FontFile& file = Resolve(std::string(path));
    if (file._isAvailable && EnsureTtf()) {
        font = TTF_OpenFontIndex(file._file.c_str(), pixelSize, file._index);
        if (!font) {
            Log::Error("FONT: cannot open \"" + file._file + "\" for \"" + std::string(path) + "\": " + TTF_GetError());
            file._isAvailable = false;
        } else if (file._file.find("Thai") != std::string::npos) {
            TTF_SetFontScriptName(font, "Thai");
        }
    }
    FontId id = 0;
    if (font) {
        _fontList.push_back(font);
        id = _firstId + static_cast<FontId>(_fontList.size()) - 1;
    }
    _idMap.emplace(std::move(key), id);
    return id;
}

bool SdlTextBackend::IsAvailable(std::string_view path) { return Resolve(std::string(path))._isAvailable; }

TextBackend::FontMetrics SdlTextBackend::GetMetrics(FontId font) {
    TTF_Font* f = FontOf(font);
    if (!f) return {};
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

bool SdlTextBackend::HasGlyph(FontId font, char32_t code) {
    TTF_Font* f = FontOf(font);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(code)) != 0;
}

bool SdlTextBackend::IsLetter(char32_t code) { return u_isalpha(static_cast<UChar32>(code)) != 0; }

float SdlTextBackend::MeasureWidth(FontId font, std::string_view text) {
    TTF_Font* f = FontOf(font);
    if (!f) return 0;
    _scratch.assign(text);
    int w = 0, h = 0;
    return TTF_SizeUTF8(f, _scratch.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0;
}

bool SdlTextBackend::GetLineBreaks(std::u32string_view text, std::string_view language, std::vector<int>& breaks) {
    breaks.clear();
    icu::BreakIterator* breaker = _impl->LineBreaker(language);
    if (!breaker) return false;
    _impl->SetText(text);
    _impl->Collect(breaker, breaks);
    return true;
}

bool SdlTextBackend::GetClusterBoundaries(std::u32string_view text, std::vector<int>& boundaries) {
    boundaries.clear();
    icu::BreakIterator* breaker = _impl->ClusterBreaker();
    if (!breaker) return false;
    _impl->SetText(text);
    _impl->Collect(breaker, boundaries);
    return true;
}

void SdlTextBackend::Rasterize(const std::vector<PlacedRun>& runs, int width, int height, uint32_t* pixels) {
    for (const PlacedRun& run : runs) {
        TTF_Font* font = FontOf(run._font);
        if (!font || run._text.empty()) continue;
        _scratch.assign(run._text);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, _scratch.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? glyphs
                                : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_LockSurface(argb);
            int left = static_cast<int>(std::lround(run._left));
            int top = static_cast<int>(std::lround(run._baseline - static_cast<float>(TTF_FontAscent(font))));
            for (int y = 0; y < argb->h; ++y) {
                int dy = top + y;
                if (dy < 0 || dy >= height) continue;
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                    static_cast<size_t>(y) * argb->pitch);
                for (int x = 0; x < argb->w; ++x) {
                    int dx = left + x;
                    if (dx < 0 || dx >= width) continue;
                    uint8_t alpha = static_cast<uint8_t>(row[x] >> 24);
                    if (!alpha) continue;
                    auto* out = reinterpret_cast<uint8_t*>(&pixels[static_cast<size_t>(dy) * width + dx]);
                    out[3] = std::max(out[3], alpha);
                }
            }
            SDL_UnlockSurface(argb);
            if (argb != glyphs) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(glyphs);
    }
}

void SdlTextBackend::Clear() {
    for (TTF_Font* font : _fontList) TTF_CloseFont(font);
    _firstId += static_cast<FontId>(_fontList.size());
    _fontList.clear();
    _idMap.clear();
    _fileMap.clear();
}
