/*
 * Picks the folder for the user's files: one set by the app wins, otherwise it is worked out from
 * the environment on each call. The override is shared between threads behind one mutex, which is
 * held just while the path is copied or replaced, not during the file system work.
 */
#include "platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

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
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // HOME may be unset or empty; the password database then supplies the folder.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return {};
}
}  // namespace

std::filesystem::path DataFolder::GetDefault() {
    // The XDG rules say a relative path here must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "quillby";
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return std::filesystem::current_path() / "quillby-data";
    return home / ".local" / "share" / "quillby";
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
