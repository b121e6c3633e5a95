#include "engine/render/FontCollection.h"

#include <cstring>

namespace {
uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
void WriteU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
size_t Padded(size_t length) { return (length + 3) & ~size_t(3); }
}  // namespace

bool FontCollection::CutFace(const std::vector<uint8_t>& file, int index, std::vector<uint8_t>& out) {
    size_t size = file.size();
    if (size < 12 || index < 0) return false;
    const uint8_t* data = file.data();
    if (std::memcmp(data, "ttcf", 4) != 0) {
        if (index != 0) return false;
        out = file;
        return true;
    }
    uint32_t count = ReadU32(data + 8);
    if (static_cast<uint32_t>(index) >= count || 12 + 4 * static_cast<size_t>(count) > size) return false;
    size_t at = ReadU32(data + 12 + 4 * static_cast<size_t>(index));
    if (at > size || size - at < 12) return false;
    size_t tables = ReadU16(data + at + 4);
    size_t directory = 12 + 16 * tables;
    if (size - at < directory) return false;
    size_t total = directory;
    for (size_t t = 0; t < tables; ++t) {
        const uint8_t* record = data + at + 12 + 16 * t;
        size_t offset = ReadU32(record + 8), length = ReadU32(record + 12);
        if (offset > size || length > size - offset) return false;
        total += Padded(length);
    }
    out.assign(total, 0);
    std::memcpy(out.data(), data + at, directory);
    size_t next = directory;
    for (size_t t = 0; t < tables; ++t) {
        const uint8_t* record = data + at + 12 + 16 * t;
        size_t offset = ReadU32(record + 8), length = ReadU32(record + 12);
        std::memcpy(out.data() + next, data + offset, length);
        WriteU32(out.data() + 12 + 16 * t + 8, static_cast<uint32_t>(next));
        next += Padded(length);
    }
    return true;
}
