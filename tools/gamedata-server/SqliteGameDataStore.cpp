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
    const char* schemaSteps[] = {
        "PRAGMA journal_mode=WAL",
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS game_data ("
        "  user_name TEXT PRIMARY KEY NOT NULL,"
        "  data TEXT NOT NULL,"
        "  updated_at INTEGER NOT NULL);"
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

bool SqliteGameDataStore::Put(const std::string& userName, const std::string& data, std::string& error) {
    return Write(
        "INSERT INTO game_data (user_name, data, updated_at) VALUES (?1, ?2, strftime('%s','now')) "
        "ON CONFLICT(user_name) DO UPDATE SET data = excluded.data, updated_at = excluded.updated_at",
        userName, data, error);
}

std::optional<std::string> SqliteGameDataStore::Get(const std::string& userName, std::string& error) {
    std::optional<std::vector<std::string>> rows =
        Select("SELECT data FROM game_data WHERE user_name = ?1", userName, -1, error);
    if (!rows || rows->empty()) return std::nullopt;
    return std::move(rows->front());
}

bool SqliteGameDataStore::AddDocument(const std::string& collection, const std::string& document, std::string& error) {
    return Write("INSERT INTO documents (collection, body, created_at) VALUES (?1, ?2, strftime('%s','now'))",
                 collection, document, error);
}

bool SqliteGameDataStore::Write(const char* sql, const std::string& first, const std::string& second,
                                std::string& error) {
    std::lock_guard lock(_mutex);
    sqlite3_stmt* statement = nullptr;
    if (!_db || sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = LastError(_db);
        return false;
    }
    sqlite3_bind_text(statement, 1, first.data(), static_cast<int>(first.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, second.data(), static_cast<int>(second.size()), SQLITE_TRANSIENT);
    const bool isDone = sqlite3_step(statement) == SQLITE_DONE;
    if (!isDone) error = LastError(_db);
    sqlite3_finalize(statement);
    return isDone;
}

std::optional<long long> SqliteGameDataStore::CountDocuments(const std::string& collection, std::string& error) {
    std::optional<std::vector<std::string>> rows = Select(
        "SELECT CAST(count(*) AS TEXT) FROM documents WHERE collection = ?1", collection, -1, error);
    if (!rows || rows->empty()) return std::nullopt;
    return std::stoll(rows->front());
}

std::optional<std::vector<std::string>> SqliteGameDataStore::GetDocuments(const std::string& collection, int limit,
                                                                          std::string& error) {
    return Select("SELECT body FROM documents WHERE collection = ?1 ORDER BY id LIMIT ?2", collection, limit, error);
}

std::optional<std::vector<std::string>> SqliteGameDataStore::Select(const char* sql, const std::string& text,
                                                                    int limit, std::string& error) {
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
    sqlite3_bind_text(statement, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(statement) >= 2) sqlite3_bind_int(statement, 2, limit);
    std::vector<std::string> rows;
    int step = 0;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows.emplace_back(value ? value : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        error = LastError(db);
        return std::nullopt;
    }
    return rows;
}
