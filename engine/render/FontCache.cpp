/*
 * Opens fonts on demand and remembers failures as well as successes. A request is looked up by
 * path and size first, then its path is resolved to a file, once for all sizes, and only then is
 * SDL_ttf started and the file opened. The lookup uses paths exactly as given, so different
 * spellings of one font become separate entries unless the caller normalises them first.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/util/Log.h"
#include "engine/io/Resources.h"

namespace {
struct FontKey {
    std::string _path;
    int _size;
    bool operator==(const FontKey&) const = default;
};
struct FontKeyHash {
    size_t operator()(const FontKey& k) const { return std::hash<std::string>()(k._path) * 31u + static_cast<size_t>(k._size); }
};
// What is known about one path, shared by all its sizes. A failed open at one size also clears
// _isAvailable, so sizes not yet cached give null without another attempt, while sizes already
// open stay usable.
struct FontFile {
    bool _isResolved = false;
    bool _isAvailable = false;
    std::string _file;
    int _index = 0;
};

std::unordered_map<FontKey, TTF_Font*, FontKeyHash>& Fonts() {
    static std::unordered_map<FontKey, TTF_Font*, FontKeyHash> fonts;
    return fonts;
}
std::unordered_map<std::string, FontFile>& Files() {
    static std::unordered_map<std::string, FontFile> files;
    return files;
}

// Only the first failure is logged, but initialisation is tried again on the next call.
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

FontFile& Resolve(const std::string& path) {
    FontFile& f = Files()[path];
    if (!f._isResolved) {
        f._isResolved = true;
        f._isAvailable = Resources::ResolveFont(path, f._file, f._index);  // logs a missing one
    }
    return f;
}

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

TTF_Font* FontCache::Get(std::string_view path, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    FontKey key{std::string(path), pixelSize};
    auto& fonts = Fonts();
    // A stored null counts as a hit, so a font that failed is not tried or logged again at this
    // size until Clear.
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    FontFile& file = Resolve(key._path);
    if (file._isAvailable && EnsureTtf()) {
        font = TTF_OpenFontIndex(file._file.c_str(), pixelSize, file._index);
        if (!font) {
            Log::Error("FONT: cannot open \"" + file._file + "\" for \"" + key._path + "\": " + TTF_GetError());
            file._isAvailable = false;
        } else if (file._file.find("Thai") != std::string::npos) {
            TTF_SetFontScriptName(font, "Thai");
        }
    }
    fonts.emplace(std::move(key), font);
    return font;
}

bool FontCache::IsAvailable(std::string_view path) { return Resolve(std::string(path))._isAvailable; }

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

// Pointers handed out by Get are dead after this. It has to run while SDL_ttf is still
// initialised, since fonts must be closed before TTF_Quit.
void FontCache::Clear() {
    for (auto& [key, font] : Fonts())
        if (font) TTF_CloseFont(font);
    Fonts().clear();
    Files().clear();
}
