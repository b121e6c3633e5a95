#pragma once
// Fonts by resource path ("Fonts/NotoSans-Bold") and pixel size, opened once and kept. Paths are
// resolved through Resources::ResolveFont (the assets folder, then the font map naming system
// fonts and collection faces). A font that cannot be opened logs once and gives null.
// Also the fallback chain for glyphs a label's font lacks (SDL_ttf has no fallback of its own).
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

class FontCache {
public:
    // "Fonts/NotoSans-Bold"; a bare name or a file name ("Arial.ttf") is taken as "Fonts/<name>".
    static std::string NormalizePath(std::string_view path);
    // The font at a pixel size, or null when unavailable. Thai faces get the Thai script set so
    // their marks stack.
    static TTF_Font* Get(std::string_view path, int pixelSize);
    static bool IsAvailable(std::string_view path);
    // The fonts tried, in order, for a label in `primaryPath` whose text is in `language`
    // (BCP 47, "" for none): the label's font, Noto Sans, Thai, the four CJK faces (the
    // language's own first) and Nanum, without repeats.
    static void GetFallbackChain(std::string_view primaryPath, std::string_view language,
                                 std::vector<std::string>& chain);
    // Closes every font (tests, shutdown).
    static void Clear();

    static constexpr const char* kDefaultFont = "Fonts/NotoSans-Bold";
};
