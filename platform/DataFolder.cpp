#include "platform/DataFolder.h"

#if defined(__ANDROID__) || defined(__APPLE__)
#include <SDL.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/util/Log.h"

namespace {
std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}
std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}
#if !defined(__ANDROID__) && !defined(__APPLE__)
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return {};
}
#endif
}  // namespace

std::filesystem::path DataFolder::GetDefault() {
#if defined(__ANDROID__) || defined(__APPLE__)
    // The app's own writable folder: internal storage on Android, Library/Application Support in
    // the iOS sandbox (and on a Mac).
    if (char* pref = SDL_GetPrefPath("Quillby", "quillby")) {
        std::filesystem::path folder(pref);
        SDL_free(pref);
        return folder;
    }
    Log::Error(std::string("DataFolder: the platform gives no data folder (") + SDL_GetError() +
               "); using the working folder");
    return std::filesystem::current_path() / "quillby-data";
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "quillby";
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return std::filesystem::current_path() / "quillby-data";
    return home / ".local" / "share" / "quillby";
#endif
}

std::filesystem::path DataFolder::Get() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(FolderMutex());
        folder = Override();
    }
    if (folder.empty()) folder = GetDefault();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) Log::Error("DataFolder: cannot create \"" + folder.string() + "\": " + error.message());
    }
    return folder;
}

void DataFolder::Set(const std::filesystem::path& folder) {
    std::lock_guard lock(FolderMutex());
    Override() = folder;
}
