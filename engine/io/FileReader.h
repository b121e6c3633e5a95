#pragma once
// Read-only files on every target: the assets folder and the few files the game ships beside it.
// One backend per target: SDL_RWops natively (SdlFileReader.cpp; on Android a relative path is read
// from the APK's assets), stdio on the web's preloaded file system (WebFileReader.cpp).
// Every read of an asset goes through this class.
#include <cstddef>
#include <cstdint>
#include <string>

class FileReader {
public:
    static constexpr size_t kMaxFileBytes = size_t{256} << 20;  // larger files are refused

    explicit FileReader(const std::string& file);  // opens for reading; see IsOpen
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool IsOpen() const { return _handle != nullptr; }
    // The file's size in bytes; -1 when not open or unknown.
    int64_t GetSize() const;
    // Moves to a byte offset from the start; false when it cannot.
    bool Seek(int64_t offset);
    // Up to count bytes into buffer; the number read (0 at the end or on an error).
    size_t Read(void* buffer, size_t count);

    // The whole file (at most maxBytes); false when it cannot be opened, read or is larger.
    // Not logged: the caller names the resource in its own line.
    [[nodiscard]] static bool ReadAll(const std::string& file, std::string& out, size_t maxBytes = kMaxFileBytes);
    // True when the file exists and is a file (on Android also one inside the APK's assets).
    static bool Exists(const std::string& file);
    // The folder of the running program, ending in '/'; empty where the platform has none
    // (Android, where relative paths name files of the APK's assets).
    static std::string GetProgramFolder();

private:
    void* _handle = nullptr;  // the backend's open file
};
