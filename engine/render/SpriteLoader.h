#pragma once
// Finds the file behind a sprite path and reads a picture's pixel size from its header (SVG root
// attributes, PNG IHDR) without decoding or rasterizing it.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/util/Math.h"

class Sprite;

class SpriteLoader {
public:
    // The file for "Sprites/X" (".svg" tried before ".png"); a path that names an existing file
    // (absolute, or under the assets root with its extension) is taken as it stands. Empty when
    // absent.
    static std::string FindFile(const std::string& path);

    // Fills the sprite's source size and missing flag. A missing file logs
    // RESOURCES: not found: "path"; an unreadable header logs and marks the sprite missing too.
    static void Load(Sprite& sprite);

    // Source size in pixels of an SVG or PNG file; false when unreadable.
    [[nodiscard]] static bool ReadSize(const std::string& filePath, Vec2& size);
    // The size nanosvg gives an SVG document: the root's width/height (px, pt, pc, mm, cm, in at
    // 96 dpi), each falling back to the viewBox; false when neither is usable.
    [[nodiscard]] static bool ParseSvgSize(std::string_view text, Vec2& size);
    // Width and height from a PNG signature and IHDR chunk (the first 24 bytes).
    [[nodiscard]] static bool ParsePngSize(const unsigned char* bytes, size_t count, Vec2& size);
    static bool IsSvgFile(const std::string& filePath);
};
