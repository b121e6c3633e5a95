#pragma once
// The embedded store: one SQLite file (WAL mode) holding the last text per application key and
// user name, and the documents; synchronous=FULL (a sync per commit) or, for
// Durability::ServerCrash, NORMAL (synced at checkpoints: a commit is in the log when it returns). One
// connection for writes and one for reads, each serialized by its own lock; other processes on
// the same machine may share the file.
#include <mutex>
#include <vector>

#include "GameDataStore.h"

struct sqlite3;

class SqliteGameDataStore : public GameDataStore {
public:
    explicit SqliteGameDataStore(std::string filePath, Durability durability = Durability::PowerLoss)
        : _filePath(std::move(filePath)), _durability(durability) {}
    ~SqliteGameDataStore() override;
    SqliteGameDataStore(const SqliteGameDataStore&) = delete;
    SqliteGameDataStore& operator=(const SqliteGameDataStore&) = delete;

    bool Open(std::string& error) override;
    void Close() override;
    bool IsOpen() const override;
    std::string Describe() const override { return _filePath; }
    bool Put(const std::string& appKey, const std::string& userName, const std::string& data,
             std::string& error) override;
    std::optional<std::string> Get(const std::string& appKey, const std::string& userName, std::string& error) override;
    std::optional<long long> AdoptUnkeyedRecords(const std::string& appKey, std::string& error) override;
    bool AddDocument(const std::string& collection, const std::string& document, std::string& error) override;
    std::optional<long long> CountDocuments(const std::string& collection, std::string& error) override;
    std::optional<std::vector<std::string>> GetDocuments(const std::string& collection, int limit, size_t maxBytes,
                                                         size_t extraBytesEach, std::string& error) override;
    using GameDataStore::GetDocuments;

private:
    // The first column of each row of a query with text parameters (and then a limit, if it has
    // one more), stopping before the rows' bytes (each with extraBytesEach) would pass maxBytes.
    std::optional<std::vector<std::string>> Select(const char* sql, const std::vector<const std::string*>& textList,
                                                   int limit, size_t maxBytes, size_t extraBytesEach,
                                                   std::string& error);
    // Runs a write with text parameters on the writing connection.
    bool Write(const char* sql, const std::vector<const std::string*>& textList, std::string& error);

    std::string _filePath;
    Durability _durability;
    mutable std::mutex _mutex;  // guards _db, the connection that writes
    std::mutex _readMutex;      // guards _readDb
    sqlite3* _db = nullptr;
    sqlite3* _readDb = nullptr;  // null for an in-memory database: _db serves reads too
};
