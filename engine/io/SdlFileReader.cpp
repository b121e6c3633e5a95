// FileReader through SDL_RWops: plain files on the desktop and iOS, the APK's assets on Android.
#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/io/FileReader.h"

namespace {
SDL_RWops* Rw(void* handle) { return static_cast<SDL_RWops*>(handle); }
}  // namespace

FileReader::FileReader(const std::string& file) {
    if (!file.empty()) _handle = SDL_RWFromFile(file.c_str(), "rb");
}

FileReader::~FileReader() {
    if (_handle) SDL_RWclose(Rw(_handle));
}

int64_t FileReader::GetSize() const { return _handle ? SDL_RWsize(Rw(_handle)) : -1; }

bool FileReader::Seek(int64_t offset) {
    return _handle && offset >= 0 && SDL_RWseek(Rw(_handle), offset, RW_SEEK_SET) == offset;
}

size_t FileReader::Read(void* buffer, size_t count) {
    if (!_handle || count == 0) return 0;
    size_t total = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    // SDL_RWread may return short counts (APK assets come in pieces).
    while (total < count) {
        size_t got = SDL_RWread(Rw(_handle), bytes + total, 1, count - total);
        if (got == 0) break;
        total += got;
    }
    return total;
}

bool FileReader::Exists(const std::string& file) {
    if (file.empty()) return false;
#ifdef __ANDROID__
    // Files of the APK's assets have no place in the file system: the open tells.
    if (file.front() != '/') {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (rw) SDL_RWclose(rw);
        return rw != nullptr;
    }
#endif
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::string FileReader::GetProgramFolder() {
    char* base = SDL_GetBasePath();  // ends in the separator; null on Android
    if (!base) return {};
    std::string folder(base);
    SDL_free(base);
    return folder;
}
