#pragma once
// The user's data folder: on the desktop $XDG_DATA_HOME/quillby, else ~/.local/share/quillby; on
// phones (Android, iOS) the app's own folder from SDL_GetPrefPath; unless the app sets another
// (--data-dir). Created on demand by Get.
#include <filesystem>

class DataFolder {
public:
    // The folder, created if missing (a failure to create it is logged; the path is still returned).
    static std::filesystem::path Get();
    // Uses this folder from now on; an empty path goes back to the default.
    static void Set(const std::filesystem::path& folder);
    // The default folder from the environment, without creating it.
    static std::filesystem::path GetDefault();
};
