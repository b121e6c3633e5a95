#include "engine/render/FontCache.h"

#include <algorithm>

#include "engine/render/TextBackend.h"

namespace {
// substr shortens the count to what is there, so a string shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

// Strips the folder and one known extension, then puts the folder back: "Fonts/Arial.ttf" becomes
// "Arial" and then "Fonts/Arial". Extensions in mixed case such as ".Ttf" stay, and an empty name
// gives the default font.
std::string FontCache::NormalizePath(std::string_view path) {
    std::string name(path);
    if (StartsWith(name, "Fonts/")) name = name.substr(6);
    for (const char* ext : {".ttf", ".otf", ".ttc", ".TTF", ".OTF", ".TTC"}) {
        size_t n = std::char_traits<char>::length(ext);
        if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) {
            name.resize(name.size() - n);
            break;
        }
    }
    if (name.empty()) return kDefaultFont;
    return "Fonts/" + name;
}

bool FontCache::IsAvailable(std::string_view path) { return TextBackend::GetSharedInstance().IsAvailable(path); }

void FontCache::GetFallbackChain(std::string_view primaryPath, std::string_view language,
                                 std::vector<std::string>& chain) {
    chain.clear();
    // The linear search drops repeats and keeps the first place. For "Arial" and "ko-KR" the chain
    // is Arial, Noto Sans, Thai, KR, JP, SC, TC, Nanum.
    auto add = [&chain](std::string path) {
        if (std::find(chain.begin(), chain.end(), path) == chain.end()) chain.push_back(std::move(path));
    };
    add(NormalizePath(primaryPath));
    add(kDefaultFont);
    add("Fonts/NotoSansThaiUI-Bold");
    // Han characters differ in shape between the CJK locales: the text's own face goes first.
    const char* jp = "Fonts/NotoSansCJK-JP";
    const char* kr = "Fonts/NotoSansCJK-KR";
    const char* sc = "Fonts/NotoSansCJK-SC";
    const char* tc = "Fonts/NotoSansCJK-TC";
    // The traditional Chinese tags are tested before plain "zh", which is a prefix of them too.
    if (StartsWith(language, "ko")) add(kr);
    else if (StartsWith(language, "zh-Hant") || StartsWith(language, "zh-TW") || StartsWith(language, "zh-HK")) add(tc);
    else if (StartsWith(language, "zh")) add(sc);
    add(jp);
    add(kr);
    add(sc);
    add(tc);
    add("Fonts/NanumSquareExtraBold");
}
