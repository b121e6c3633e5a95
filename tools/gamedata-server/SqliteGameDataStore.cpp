#include "SqliteGameDataStore.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {
std::string LastError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "no database"; }

sqlite3* OpenConnection(const std::string& filePath, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open \"" + filePath + "\": " + LastError(db);
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        // The message above is read first because it belongs to that handle.
        sqlite3_close(db);
        return nullptr;
    }
    // Another process may hold the file while it writes: wait for it rather than fail.
    sqlite3_busy_timeout(db, 5000);
    return db;
}
}  // namespace

SqliteGameDataStore::~SqliteGameDataStore() { Close(); }

bool SqliteGameDataStore::Open(std::string& error) {
    Close();
    sqlite3* db = OpenConnection(_filePath, error);
    if (!db) return false;
    // Two processes may open a fresh file at the same moment. Switching to WAL and creating the
    // tables each need the write lock, and SQLite answers "database is locked" at once, without
    // waiting, when two connections would deadlock upgrading their locks: the tables are made in
    // one immediate transaction (which waits for the lock), and a busy answer is tried again.
    const char* schemaSteps[] = {"PRAGMA journal_mode=WAL",
                                 "BEGIN IMMEDIATE;"
                                 "CREATE TABLE IF NOT EXISTS game_records ("
                                 "  app_key TEXT NOT NULL,"
                                 "  user_name TEXT NOT NULL,"
                                 "  data TEXT NOT NULL,"
                                 "  updated_at INTEGER NOT NULL,"
                                 "  PRIMARY KEY (app_key, user_name));"
                                 "CREATE TABLE IF NOT EXISTS documents ("
                                 "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                 "  collection TEXT NOT NULL,"
                                 "  body TEXT NOT NULL,"
                                 "  created_at INTEGER NOT NULL);"
                                 "CREATE INDEX IF NOT EXISTS documents_by_collection ON documents (collection, id);"
                                 "COMMIT"};
    for (const char* step : schemaSteps) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (true) {
            char* message = nullptr;
            const int result = sqlite3_exec(db, step, nullptr, nullptr, &message);
            if (result == SQLITE_OK) break;
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            const int code = result & 0xFF;
            if ((code == SQLITE_BUSY || code == SQLITE_LOCKED) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            error = "cannot prepare \"" + _filePath + "\": " + text;
            sqlite3_close(db);
            return false;
        }
    }
    const char* synchronous =
        _durability == Durability::ServerCrash ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    if (sqlite3_exec(db, synchronous, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = "cannot prepare \"" + _filePath + "\": " + LastError(db);
        sqlite3_close(db);
        return false;
    }
    // In WAL mode a reader does not wait for a writer's commit (and its sync to disk), so fetches
    // get a connection of their own; an in-memory database exists only in its one connection.
    sqlite3* readDb = nullptr;
    if (_filePath != ":memory:" && !_filePath.empty()) {
        readDb = OpenConnection(_filePath, error);
        if (!readDb) {
            sqlite3_close(db);
            return false;
        }
    }
    std::scoped_lock lock(_mutex, _readMutex);
    _db = db;
    _readDb = readDb;
    return true;
}

void SqliteGameDataStore::Close() {
    std::scoped_lock lock(_mutex, _readMutex);
    if (_readDb) sqlite3_close(_readDb);
    if (_db) sqlite3_close(_db);
    _db = _readDb = nullptr;
}

bool SqliteGameDataStore::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _db != nullptr;
}

bool SqliteGameDataStore::Put(const std::string& appKey, const std::string& userName, const std::string& data,
                              std::string& error) {
    return Write(
        "INSERT INTO game_records (app_key, user_name, data, updated_at) VALUES (?1, ?2, ?3, strftime('%s','now')) "
        "ON CONFLICT(app_key, user_name) DO UPDATE SET data = excluded.data, updated_at = excluded.updated_at",
        {&appKey, &userName, &data}, error);
}

std::optional<std::string> SqliteGameDataStore::Get(const std::string& appKey, const std::string& userName,
                                                    std::string& error) {
    std::optional<std::vector<std::string>> rows =
        Select("SELECT data FROM game_records WHERE app_key = ?1 AND user_name = ?2", {&appKey, &userName}, -1,
               SIZE_MAX, 0, error);
    if (!rows || rows->empty()) return std::nullopt;
    return std::move(rows->front());
}

std::optional<long long> SqliteGameDataStore::AdoptUnkeyedRecords(const std::string& appKey, std::string& error) {
    std::lock_guard lock(_mutex);
    if (!_db) {
        error = "no database";
        return std::nullopt;
    }
    // One immediate transaction: two servers opening an old file at once move the rows once.
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = LastError(_db);
        return std::nullopt;
    }
    long long moved = 0;
    bool isDone = false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'game_data'", -1,
                           &statement, nullptr) == SQLITE_OK) {
        const bool hasOld = sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
        statement = nullptr;
        isDone = !hasOld;
        if (hasOld && sqlite3_prepare_v2(_db,
                                         "INSERT OR IGNORE INTO game_records (app_key, user_name, data, updated_at) "
                                         "SELECT ?1, user_name, data, updated_at FROM game_data",
                                         -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, appKey.data(), static_cast<int>(appKey.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_DONE) {
                moved = sqlite3_changes(_db);
                isDone = sqlite3_exec(_db, "DROP TABLE game_data", nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            sqlite3_finalize(statement);
        }
    }
    if (!isDone || sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = LastError(_db);
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    return moved;
}

bool SqliteGameDataStore::AddDocument(const std::string& collection, const std::string& document, std::string& error) {
    return Write("INSERT INTO documents (collection, body, created_at) VALUES (?1, ?2, strftime('%s','now'))",
                 {&collection, &document}, error);
}

bool SqliteGameDataStore::Write(const char* sql, const std::vector<const std::string*>& textList, std::string& error) {
    std::lock_guard lock(_mutex);
    sqlite3_stmt* statement = nullptr;
    if (!_db || sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = LastError(_db);
        return false;
    }
    for (size_t i = 0; i < textList.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i + 1), textList[i]->data(),
                          static_cast<int>(textList[i]->size()), SQLITE_TRANSIENT);
    const bool isDone = sqlite3_step(statement) == SQLITE_DONE;
    if (!isDone) error = LastError(_db);
    sqlite3_finalize(statement);
    return isDone;
}

std::optional<long long> SqliteGameDataStore::CountDocuments(const std::string& collection, std::string& error) {
    std::optional<std::vector<std::string>> rows = Select(
        "SELECT CAST(count(*) AS TEXT) FROM documents WHERE collection = ?1", {&collection}, -1, SIZE_MAX, 0, error);
    if (!rows || rows->empty()) return std::nullopt;
    return std::stoll(rows->front());
}

std::optional<std::vector<std::string>> SqliteGameDataStore::GetDocuments(const std::string& collection, int limit,
                                                                          size_t maxBytes, size_t extraBytesEach,
                                                                          std::string& error) {
    return Select("SELECT body FROM documents WHERE collection = ?1 ORDER BY id LIMIT ?2", {&collection}, limit,
                  maxBytes, extraBytesEach, error);
}

std::optional<std::vector<std::string>> SqliteGameDataStore::Select(const char* sql,
                                                                    const std::vector<const std::string*>& textList,
                                                                    int limit, size_t maxBytes, size_t extraBytesEach,
                                                                    std::string& error) {
    std::unique_lock readLock(_readMutex, std::defer_lock);
    std::unique_lock writeLock(_mutex, std::defer_lock);
    if (_readDb) {
        readLock.lock();
    } else {
        writeLock.lock();
    }
    sqlite3* db = _readDb ? _readDb : _db;
    sqlite3_stmt* statement = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = LastError(db);
        return std::nullopt;
    }
    for (size_t i = 0; i < textList.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i + 1), textList[i]->data(),
                          static_cast<int>(textList[i]->size()), SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(statement) > static_cast<int>(textList.size()))
        sqlite3_bind_int(statement, static_cast<int>(textList.size() + 1), limit);
    std::vector<std::string> rows;
    size_t bytes = 0;
    int step = 0;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto size = static_cast<size_t>(sqlite3_column_bytes(statement, 0));
        if (size + extraBytesEach > maxBytes - bytes) {
            step = SQLITE_DONE;  // the bound is reached: the rest is not read
            break;
        }
        bytes += size + extraBytesEach;
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows.emplace_back(value ? value : "", size);
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        error = LastError(db);
        return std::nullopt;
    }
    return rows;
}
