#pragma once
// Font resource paths ("Fonts/NotoSans-Bold") and the fallback chain for glyphs a label's font
// lacks (neither text backend falls back by itself). The fonts themselves are opened and kept
// by the text backend (TextBackend::GetFont).
#include <string>
#include <string_view>
#include <vector>

class FontCache {
public:
    // "Fonts/NotoSans-Bold"; a bare name or a file name ("Arial.ttf") is taken as "Fonts/<name>".
    static std::string NormalizePath(std::string_view path);
    // Whether the text backend finds the font's file.
    static bool IsAvailable(std::string_view path);
    // The fonts tried, in order, for a label in `primaryPath` whose text is in `language`
    // (BCP 47, "" for none): the label's font, Noto Sans, Thai, the four CJK faces (the
    // language's own first) and Nanum, without repeats.
    static void GetFallbackChain(std::string_view primaryPath, std::string_view language,
                                 std::vector<std::string>& chain);

    static constexpr const char* kDefaultFont = "Fonts/NotoSans-Bold";
};
