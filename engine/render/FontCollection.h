#pragma once
// Font collections (.ttc: several faces sharing tables in one file, such as the CJK faces):
// one face cut out as a font file of its own, for engines that take one face per file (the
// browser's FontFace).
#include <cstdint>
#include <vector>

class FontCollection {
public:
    // Face `index` of a collection as a standalone font (its table directory and its tables,
    // offsets renumbered); a file that is a single font is copied for index 0. False for bytes
    // that are not a font, a face that is not there, or tables that run past the end.
    static bool CutFace(const std::vector<uint8_t>& file, int index, std::vector<uint8_t>& out);
};
