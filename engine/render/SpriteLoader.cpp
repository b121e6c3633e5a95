#include "engine/render/SpriteLoader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/io/FileReader.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/util/Log.h"

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

bool IsRegularFile(const std::string& path) { return FileReader::Exists(path); }

// A length attribute in user units; false for percentages, font-relative units and junk.
bool ParseLength(std::string_view value, float& out) {
    // strtof needs a terminated string, which a view into the tag is not, so the value is copied
    // first.
    std::string text(value);
    const char* begin = text.c_str();
    char* end = nullptr;
    float number = std::strtof(begin, &end);
    // The negated test rejects NaN as well as zero and negative numbers.
    if (end == begin || !(number > 0)) return false;
    std::string_view unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
    float factor;
    // CSS fixes 96 pixels to the inch, so "72pt" gives 72 * 96 / 72 = 96 and "25.4mm" gives 96
    // too.
    if (unit.empty() || unit == "px") factor = 1;
    else if (unit == "pt") factor = 96.0f / 72.0f;
    else if (unit == "pc") factor = 16;
    else if (unit == "mm") factor = 96.0f / 25.4f;
    else if (unit == "cm") factor = 96.0f / 2.54f;
    else if (unit == "in") factor = 96;
    else return false;
    out = number * factor;
    return true;
}

// The value of attribute `name` inside one tag's text; false when absent.
bool FindAttribute(std::string_view tag, std::string_view name, std::string_view& value) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must follow white space, so looking for "width" does not stop at
        // "stroke-width"; the search moves on to the next occurrence.
        bool isStart = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t after = pos + name.size();
        while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after]))) ++after;
        if (isStart && after < tag.size() && tag[after] == '=') {
            ++after;
            while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after]))) ++after;
            if (after >= tag.size() || (tag[after] != '"' && tag[after] != '\'')) return false;
            char quote = tag[after];
            size_t close = tag.find(quote, after + 1);
            if (close == std::string_view::npos) return false;
            // The value is a view into the caller's text, without its quotes, and is valid only as
            // long as that text.
            value = tag.substr(after + 1, close - after - 1);
            return true;
        }
        pos += name.size();
    }
    return false;
}

// The text of the root <svg ...> start tag, past any prolog, comments and doctype.
bool FindSvgTag(std::string_view text, std::string_view& tag) {
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        std::string_view rest = text.substr(pos);
        if (rest.starts_with("<!--")) {
            size_t close = text.find("-->", pos + 4);
            if (close == std::string_view::npos) return false;
            // A comment is skipped as a whole, so an <svg> tag that is commented out before the
            // root is not taken for it.
            pos = close + 3;
            continue;
        }
        // The character after the name is checked so that a longer tag name starting with "svg"
        // does not match.
        if (rest.starts_with("<svg") && rest.size() > 4 &&
            (std::isspace(static_cast<unsigned char>(rest[4])) || rest[4] == '>' || rest[4] == '/')) {
            // Attribute values may hold '>' only inside quotes.
            char quote = 0;
            for (size_t i = 4; i < rest.size(); ++i) {
                char c = rest[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    // The tag runs from '<' up to, but without, the closing '>'. If the text ends
                    // before that, the result is false.
                    tag = rest.substr(0, i);
                    return true;
                }
            }
            return false;
        }
        ++pos;
    }
    return false;
}

}  // namespace

std::string SpriteLoader::FindFile(const std::string& path) {
    if (path.empty()) return {};
    bool hasExtension = EndsWith(path, ".svg") || EndsWith(path, ".png");
    // An absolute path with a known extension is settled here: it is either an existing file or
    // absent, with no lookup under the assets.
    if (hasExtension && std::filesystem::path(path).is_absolute()) return IsRegularFile(path) ? path : std::string();
    std::string file = Resources::ResolvePath(path, {".svg", ".png"});
    // The empty extension looks the path up as written, for callers that already gave ".svg" or
    // ".png".
    if (file.empty() && hasExtension) file = Resources::ResolvePath(path, {""});
    return file;
}

bool SpriteLoader::IsSvgFile(const std::string& filePath) { return EndsWith(filePath, ".svg"); }

bool SpriteLoader::ParseSvgSize(std::string_view text, Vec2& size) {
    std::string_view tag;
    if (!FindSvgTag(text, tag)) return false;
    float width = 0, height = 0;
    std::string_view value;
    // A length that cannot be used leaves the 0 in place, which marks that side for the viewBox
    // below.
    if (FindAttribute(tag, "width", value)) ParseLength(value, width);
    if (FindAttribute(tag, "height", value)) ParseLength(value, height);
    // Each side falls back on its own: width="50" without a height and viewBox="0 0 200 300" gives
    // 50 x 300. A width of "100%" would take the 200.
    if ((width <= 0 || height <= 0) && FindAttribute(tag, "viewBox", value)) {
        std::string box(value);
        // strtof skips white space but stops at a comma, so commas become spaces and both
        // separators work.
        for (char& c : box)
            if (c == ',') c = ' ';
        float numbers[4] = {};
        const char* cursor = box.c_str();
        int count = 0;
        for (; count < 4; ++count) {
            char* end = nullptr;
            numbers[count] = std::strtof(cursor, &end);
            // No progress means junk or the end of the text; the count then stays below 4 and the
            // whole viewBox is ignored.
            if (end == cursor) break;
            cursor = end;
        }
        if (count == 4) {
            if (width <= 0) width = numbers[2];
            if (height <= 0) height = numbers[3];
        }
    }
    if (!(width > 0) || !(height > 0)) return false;
    size = Vec2(width, height);
    return true;
}

bool SpriteLoader::ParsePngSize(const unsigned char* bytes, size_t count, Vec2& size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (count < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    auto read32 = [&](size_t at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
               uint32_t(bytes[at + 3]);
    };
    uint32_t width = read32(16), height = read32(20);
    if (width == 0 || height == 0 || width > (1u << 24) || height > (1u << 24)) return false;
    size = Vec2(static_cast<float>(width), static_cast<float>(height));
    return true;
}

bool SpriteLoader::ReadSize(const std::string& filePath, Vec2& size) {
    FileReader in(filePath);
    if (!in.IsOpen()) return false;
    if (IsSvgFile(filePath)) {
        // The root tag comes early; a long prolog or comment block still fits in 64 KiB.
        std::string text(64 * 1024, '\0');
        text.resize(in.Read(text.data(), text.size()));
        return ParseSvgSize(text, size);
    }
    unsigned char header[24];
    return ParsePngSize(header, in.Read(header, sizeof header), size);
}

// Sprite::Get calls this once per path and caches the sprite even on failure, so each error is
// logged once. A failed sprite that is new keeps its default 100 x 100 source size, thus 1 x 1
// world unit.
void SpriteLoader::Load(Sprite& sprite) {
    std::string file = FindFile(sprite.GetPath());
    if (file.empty()) {
        sprite._isMissing = true;
        Log::Error("RESOURCES: not found: \"" + sprite.GetPath() + "\"");
        return;
    }
    Vec2 size;
    if (!ReadSize(file, size)) {
        sprite._isMissing = true;
        Log::Error("RESOURCES: unreadable picture: \"" + file + "\"");
        return;
    }
    sprite._sourceSize = size;
    sprite._isMissing = false;
}
