// FileReader on the web: the assets are preloaded into the in-memory file system at /assets.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/io/FileReader.h"

namespace {
std::FILE* File(void* handle) { return static_cast<std::FILE*>(handle); }
}  // namespace

FileReader::FileReader(const std::string& file) {
    if (!file.empty()) _handle = std::fopen(file.c_str(), "rb");
}

FileReader::~FileReader() {
    if (_handle) std::fclose(File(_handle));
}

int64_t FileReader::GetSize() const {
    if (!_handle) return -1;
    std::FILE* f = File(_handle);
    const long at = std::ftell(f);
    if (at < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    std::fseek(f, at, SEEK_SET);
    return size;
}

bool FileReader::Seek(int64_t offset) {
    return _handle && offset >= 0 && std::fseek(File(_handle), static_cast<long>(offset), SEEK_SET) == 0;
}

size_t FileReader::Read(void* buffer, size_t count) {
    return _handle && count > 0 ? std::fread(buffer, 1, count, File(_handle)) : 0;
}

bool FileReader::Exists(const std::string& file) {
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

std::string FileReader::GetProgramFolder() { return "/"; }
