#pragma once
// Small whole-file reads and crash-safe writes for the platform's data files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class FileStore {
public:
    // The whole file, or nothing when it does not exist or cannot be read (error says why).
    [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& file,
                                                         std::string* error = nullptr);
    // Writes a temporary file beside the target, flushes it to disk and renames it over the
    // target, so a crash leaves either the old or the new contents. False (and error) on failure.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view contents,
                                std::string* error = nullptr);
    // Renames a damaged file to "<name>.damaged-<UTC time>" so it is kept for inspection;
    // returns the new path (empty when the rename failed).
    static std::filesystem::path SetAside(const std::filesystem::path& file);
};
