#pragma once
// The preferences store: integers, floats and texts by key with defaults, written through to a
// SQLite file at once so that a crash never loses a saved value. One file per install. In the
// browser the same code keeps its file on the page's in-memory file system, which StorageSync
// copies to IndexedDB after every commit (a copy holds whole commits only). A text
// longer than kMaxValueLength is not kept: refused when set, dropped (and the file compacted)
// when an opened file holds one, each with a line naming the key.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SharedInstance.h"

struct sqlite3;

class Preferences : public SharedInstance<Preferences, SharedLifetime::Program> {
public:
    static constexpr size_t kMaxValueLength = 1024 * 1024;
    using StringList = std::vector<std::pair<std::string, std::string>>;

    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens (creating if needed) the store at filePath; logs "PREFS: [path] ..." and returns
    // false when the file cannot be opened. Until a store is open, values live in memory only.
    [[nodiscard]] bool Open(const std::string& filePath);
    void Close();
    bool IsOpen() const;
    const std::string& GetFilePath() const;

    // The writes return true once the value is in the file (or, with no store open, in memory),
    // and false, with a logged line, when the file did not take it: the value then holds for this
    // run only (a refused text is not kept at all), and the caller decides what that means for it.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] bool SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    [[nodiscard]] bool SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    [[nodiscard]] bool SetString(const std::string& key, const std::string& value);
    // Sets several texts in one transaction: after a crash the file holds all of them or none.
    // A text beyond the bound refuses the whole set.
    [[nodiscard]] bool SetStrings(const StringList& values);
    bool HasKey(const std::string& key) const;
    [[nodiscard]] bool DeleteKey(const std::string& key);
    [[nodiscard]] bool DeleteAll();

private:
    struct Impl;
    Impl* _impl = nullptr;
};
