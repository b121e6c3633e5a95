#include "engine/io/FileReader.h"

// The parts of the file layer that are the same on every target; the backends open and read.

bool FileReader::ReadAll(const std::string& file, std::string& out, size_t maxBytes) {
    FileReader reader(file);
    if (!reader.IsOpen()) return false;
    const int64_t size = reader.GetSize();
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
    out.resize(static_cast<size_t>(size));
    if (reader.Read(out.data(), out.size()) != out.size()) {
        out.clear();
        return false;
    }
    return true;
}
