#pragma once
// Text on the desktop and phones: SDL_ttf (FreeType with HarfBuzz shaping) for fonts, widths and
// glyphs, ICU's BreakIterator for line breaks (a line instance per language, Japanese strict)
// and grapheme clusters. Font paths resolve through Resources::ResolveFont (the assets folder,
// then the font map naming files and collection faces); Thai faces get the Thai script set so
// their marks stack.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/TextBackend.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

class SdlTextBackend : public TextBackend {
public:
    SdlTextBackend();
    ~SdlTextBackend() override;

    FontId GetFont(std::string_view path, int pixelSize) override;
    bool IsAvailable(std::string_view path) override;
    FontMetrics GetMetrics(FontId font) override;
    bool HasGlyph(FontId font, char32_t code) override;
    bool IsLetter(char32_t code) override;
    float MeasureWidth(FontId font, std::string_view text) override;
    bool GetLineBreaks(std::u32string_view text, std::string_view language, std::vector<int>& breaks) override;
    bool GetClusterBoundaries(std::u32string_view text, std::vector<int>& boundaries) override;
    void Rasterize(const std::vector<PlacedRun>& runs, int width, int height, uint32_t* rgbaPixels) override;
    void Clear() override;

private:
    struct FontFile {
        bool _isAvailable = false;
        std::string _file;
        int _index = 0;
    };
    struct Impl;  // ICU objects, kept out of this header

    FontFile& Resolve(const std::string& path);
    TTF_Font* FontOf(FontId font) const;

    std::unordered_map<std::string, FontId> _idMap;  // "<size> <path>" -> id (0: cannot be opened)
    std::unordered_map<std::string, FontFile> _fileMap;
    std::vector<TTF_Font*> _fontList;  // id - _firstId -> font
    FontId _firstId = 1;               // ids from before a Clear stay invalid
    std::string _scratch;
    std::unique_ptr<Impl> _impl;
};
