#pragma once
// Text in the browser: the browser's own text engine through web/libtext.js. Fonts are the
// bundled files (resolved as on the desktop, through Resources::ResolveFont; one face of a
// collection cut out as a font of its own) handed to the page as FontFaces when first asked
// for; glyph coverage and vertical metrics are read from the same bytes (stb_truetype) and
// rounded as the desktop rounds them; widths and pixels come from Canvas 2D (measureText,
// fillText, getImageData), which shapes every script; line breaks and grapheme clusters come
// from Intl.Segmenter with the rules of web/libtext.js, checked against the desktop's by
// web/checkbreaks.js. Every font of the fallback chain is handed to the page when the backend is
// made (before the first label is drawn), so no later frame stalls on a font.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/TextBackend.h"

class WebTextBackend : public TextBackend {
public:
    WebTextBackend();
    ~WebTextBackend() override;

    FontId GetFont(std::string_view path, int pixelSize) override;
    bool IsAvailable(std::string_view path) override;
    FontMetrics GetMetrics(FontId font) override;
    bool HasGlyph(FontId font, char32_t code) override;
    bool IsLetter(char32_t code) override;
    float MeasureWidth(FontId font, std::string_view text) override;
    bool GetLineBreaks(std::u32string_view text, std::string_view language, std::vector<int>& breaks) override;
    bool GetClusterBoundaries(std::u32string_view text, std::vector<int>& boundaries) override;
    void Rasterize(const std::vector<PlacedRun>& runs, int width, int height, uint32_t* rgbaPixels) override;
    int GetFontGeneration() const override;
    void Clear() override;

private:
    struct Face;  // one font file's face: its bytes, the parsed font, its family name in the page
    struct SizedFont {
        Face* _face = nullptr;
        int _pixelSize = 0;
        FontMetrics _metrics;
    };

    Face* FaceOf(std::string_view path);  // null when the file cannot be had (logged once)
    const SizedFont* FontOf(FontId font) const;

    std::unordered_map<std::string, std::unique_ptr<Face>> _faceMap;  // "<index> <file>" -> face
    std::unordered_map<std::string, Face*> _pathMap;                  // path -> face (null: unavailable)
    std::unordered_map<std::string, FontId> _idMap;                   // "<size> <path>" -> id
    std::vector<SizedFont> _fontList;                                 // id - _firstId -> font
    FontId _firstId = 1;
    int _familyCount = 0;
    std::unordered_map<char32_t, bool> _letterMap;  // non-ASCII answers of the page
    std::string _scratch, _scratchFamily;
    std::vector<int32_t> _indexScratch;
};
