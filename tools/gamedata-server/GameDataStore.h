#pragma once
// The game-data server's storage: the last stored text per user name, in one SQLite file.
// Safe to call from several request threads at once.
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

class GameDataStore {
public:
    GameDataStore() = default;
    ~GameDataStore();
    GameDataStore(const GameDataStore&) = delete;
    GameDataStore& operator=(const GameDataStore&) = delete;

    // Opens (creating if needed) the file; false with the reason in error.
    bool Open(const std::string& filePath, std::string& error);
    void Close();
    bool IsOpen() const;

    // Replaces the user's text; false with the reason in error.
    bool Put(const std::string& userName, const std::string& data, std::string& error);
    // The user's text, nullopt when none is stored or on failure (then error is set).
    std::optional<std::string> Get(const std::string& userName, std::string& error);

private:
    mutable std::mutex _mutex;
    sqlite3* _db = nullptr;
};
