#include "engine/render/WebTextBackend.h"

#include <emscripten.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/io/Resources.h"
#include "engine/render/FontCache.h"
#include "engine/render/FontCollection.h"
#include "engine/util/Log.h"
#include "engine/util/Utf8.h"

// web/libtext.js
extern "C" {
int quillby_text_add_font(const char* family, const uint8_t* data, int size);
double quillby_text_measure(const char* family, int pixelSize, const char* text);
int quillby_text_is_letter(int code);
int quillby_text_line_breaks(const char* text, const char* language, int32_t* out, int capacity);
int quillby_text_clusters(const char* text, int32_t* out, int capacity);
void quillby_text_begin(int width, int height);
void quillby_text_fill(const char* family, int pixelSize, const char* text, double x, double y);
void quillby_text_end(int width, int height, uint8_t* out);
}

namespace {
int gFontGeneration = 0;
}

// Called by web/libtext.js when a font face that was not ready at once has loaded.
extern "C" EMSCRIPTEN_KEEPALIVE void quillby_text_font_loaded() { ++gFontGeneration; }

namespace {
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
}  // namespace

TextBackend& TextBackend::GetSharedInstance() {
    static WebTextBackend backend;
    return backend;
}

struct WebTextBackend::Face {
    std::vector<uint8_t> _bytes;  // the face's own font file (stb_truetype reads it in place)
    stbtt_fontinfo _info{};
    std::string _family;  // its FontFace's family name in the page
    int _unitsPerEm = 1000;
    int _ascender = 0, _descender = 0, _lineGap = 0;  // font units (hhea)
};

WebTextBackend::WebTextBackend() {
    std::vector<std::string> chain;
    FontCache::GetFallbackChain(FontCache::kDefaultFont, "", chain);
    chain.push_back(FontCache::NormalizePath("Arial"));  // the built-in font of the tables without one
    for (const std::string& path : chain) FaceOf(path);
}
WebTextBackend::~WebTextBackend() = default;

WebTextBackend::Face* WebTextBackend::FaceOf(std::string_view pathView) {
    std::string path(pathView);
    if (auto it = _pathMap.find(path); it != _pathMap.end()) return it->second;
    std::string file;
    int index = 0;
    if (!Resources::ResolveFont(path, file, index)) return _pathMap[path] = nullptr;  // logged
    // Paths that name the same face share it (the built-in font is one of the CJK faces).
    std::string key = std::to_string(index) + " " + file;
    if (auto it = _faceMap.find(key); it != _faceMap.end()) return _pathMap[path] = it->second.get();
    std::unique_ptr<Face> face;
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto f = std::make_unique<Face>();
        if (!in.good() && !in.eof()) {
            Log::Error("FONT: cannot read \"" + file + "\" for \"" + path + "\"");
        } else if (!FontCollection::CutFace(bytes, index, f->_bytes) ||
                   !stbtt_InitFont(&f->_info, f->_bytes.data(), 0)) {
            Log::Error("FONT: \"" + file + "\" has no font face " + std::to_string(index) + " for \"" + path + "\"");
        } else {
            f->_unitsPerEm = f->_info.head ? ReadU16(f->_bytes.data() + f->_info.head + 18) : 1000;
            if (f->_unitsPerEm <= 0) f->_unitsPerEm = 1000;
            stbtt_GetFontVMetrics(&f->_info, &f->_ascender, &f->_descender, &f->_lineGap);
            f->_family = "quillby-font-" + std::to_string(++_familyCount);
            if (quillby_text_add_font(f->_family.c_str(), f->_bytes.data(), static_cast<int>(f->_bytes.size())))
                face = std::move(f);
            else Log::Error("FONT: the browser cannot use \"" + file + "\" for \"" + path + "\"");
        }
    }
    Face* result = face.get();
    if (face) _faceMap.emplace(std::move(key), std::move(face));
    return _pathMap[path] = result;
}

const WebTextBackend::SizedFont* WebTextBackend::FontOf(FontId font) const {
    size_t k = static_cast<size_t>(font - _firstId);
    return font >= _firstId && k < _fontList.size() ? &_fontList[k] : nullptr;
}

TextBackend::FontId WebTextBackend::GetFont(std::string_view path, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    std::string key = std::to_string(pixelSize) + " " + std::string(path);
    if (auto it = _idMap.find(key); it != _idMap.end()) return it->second;
    FontId id = 0;
    if (Face* face = FaceOf(path)) {
        // Rounded as FreeType's sizes are on the desktop: each metric scaled and rounded up.
        double scale = static_cast<double>(pixelSize) / face->_unitsPerEm;
        SizedFont font;
        font._face = face;
        font._pixelSize = pixelSize;
        font._metrics._ascent = static_cast<float>(std::ceil(face->_ascender * scale));
        font._metrics._descent = static_cast<float>(-std::ceil(face->_descender * scale));
        font._metrics._lineSkip =
            static_cast<float>(std::ceil((face->_ascender - face->_descender + face->_lineGap) * scale));
        _fontList.push_back(font);
        id = _firstId + static_cast<FontId>(_fontList.size()) - 1;
    }
    _idMap.emplace(std::move(key), id);
    return id;
}

bool WebTextBackend::IsAvailable(std::string_view path) { return FaceOf(path) != nullptr; }

TextBackend::FontMetrics WebTextBackend::GetMetrics(FontId font) {
    const SizedFont* f = FontOf(font);
    return f ? f->_metrics : FontMetrics{};
}

bool WebTextBackend::HasGlyph(FontId font, char32_t code) {
    const SizedFont* f = FontOf(font);
    return f && stbtt_FindGlyphIndex(&f->_face->_info, static_cast<int>(code)) != 0;
}

bool WebTextBackend::IsLetter(char32_t code) {
    if (code < 0x80) return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
    auto it = _letterMap.find(code);
    if (it == _letterMap.end())
        it = _letterMap.emplace(code, quillby_text_is_letter(static_cast<int>(code)) != 0).first;
    return it->second;
}

float WebTextBackend::MeasureWidth(FontId font, std::string_view text) {
    const SizedFont* f = FontOf(font);
    if (!f || text.empty()) return 0;
    _scratch.assign(text);
    return static_cast<float>(quillby_text_measure(f->_face->_family.c_str(), f->_pixelSize, _scratch.c_str()));
}

bool WebTextBackend::GetLineBreaks(std::u32string_view text, std::string_view language, std::vector<int>& breaks) {
    breaks.clear();
    _scratch.clear();
    for (char32_t c : text) Utf8::Append(_scratch, c);
    _scratchFamily.assign(language);
    _indexScratch.resize(text.size() + 1);
    int count = quillby_text_line_breaks(_scratch.c_str(), _scratchFamily.c_str(), _indexScratch.data(),
                                         static_cast<int>(_indexScratch.size()));
    if (count < 0) return false;
    breaks.assign(_indexScratch.begin(), _indexScratch.begin() + count);
    return true;
}

bool WebTextBackend::GetClusterBoundaries(std::u32string_view text, std::vector<int>& boundaries) {
    boundaries.clear();
    _scratch.clear();
    for (char32_t c : text) Utf8::Append(_scratch, c);
    _indexScratch.resize(text.size() + 1);
    int count = quillby_text_clusters(_scratch.c_str(), _indexScratch.data(), static_cast<int>(_indexScratch.size()));
    if (count < 0) return false;
    boundaries.assign(_indexScratch.begin(), _indexScratch.begin() + count);
    return true;
}

void WebTextBackend::Rasterize(const std::vector<PlacedRun>& runs, int width, int height, uint32_t* pixels) {
    if (width <= 0 || height <= 0) return;
    quillby_text_begin(width, height);
    for (const PlacedRun& run : runs) {
        const SizedFont* f = FontOf(run._font);
        if (!f || run._text.empty()) continue;
        _scratch.assign(run._text);
        // On the desktop's pixel grid: the run's box starts at a whole pixel, its baseline one
        // ascent below.
        double left = std::lround(run._left);
        double baseline = std::lround(run._baseline - f->_metrics._ascent) + f->_metrics._ascent;
        quillby_text_fill(f->_face->_family.c_str(), f->_pixelSize, _scratch.c_str(), left, baseline);
    }
    quillby_text_end(width, height, reinterpret_cast<uint8_t*>(pixels));
}

int WebTextBackend::GetFontGeneration() const { return gFontGeneration; }

void WebTextBackend::Clear() {
    // The page keeps its FontFaces (the same bytes come back under the same path); the sizes go.
    _firstId += static_cast<FontId>(_fontList.size());
    _fontList.clear();
    _idMap.clear();
}
