#include "PostgresGameDataStore.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <libpq-fe.h>

namespace {
constexpr Oid kByteaOid = 17;
// Serializes table creation between processes that start at the same moment: two concurrent
// CREATE TABLE IF NOT EXISTS can otherwise fail on the catalogue's unique index.
constexpr const char* kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(726571);"
    "CREATE TABLE IF NOT EXISTS game_records ("
    "  app_key BYTEA NOT NULL,"
    "  user_name BYTEA NOT NULL,"
    "  data BYTEA NOT NULL,"
    "  updated_at TIMESTAMPTZ NOT NULL DEFAULT now(),"
    "  PRIMARY KEY (app_key, user_name));"
    "CREATE TABLE IF NOT EXISTS documents ("
    "  id BIGSERIAL PRIMARY KEY,"
    "  collection BYTEA NOT NULL,"
    "  body BYTEA NOT NULL,"
    "  created_at TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE INDEX IF NOT EXISTS documents_by_collection ON documents (collection, id);"
    "COMMIT;";
constexpr const char* kPut =
    "INSERT INTO game_records (app_key, user_name, data, updated_at) VALUES ($1, $2, $3, now()) "
    "ON CONFLICT (app_key, user_name) DO UPDATE SET data = EXCLUDED.data, updated_at = EXCLUDED.updated_at";
constexpr const char* kGet = "SELECT data FROM game_records WHERE app_key = $1 AND user_name = $2";
// Moves the records of before keys (the table game_data, one namespace) to a key, once: the
// first server to take the lock moves them and drops the old table.
constexpr const char* kAdopt =
    "WITH moved AS (INSERT INTO game_records (app_key, user_name, data, updated_at) "
    "  SELECT $1, user_name, data, updated_at FROM game_data ON CONFLICT DO NOTHING RETURNING 1) "
    "SELECT convert_to(count(*)::text, 'UTF8') FROM moved";
// The documents whose running total of bytes (each with $3 more) stays within $4.
constexpr const char* kGetDocuments =
    "SELECT body FROM (SELECT id, body, sum(octet_length(body) + convert_from($3, 'UTF8')::bigint) OVER (ORDER BY id) "
    "AS running "
    "  FROM (SELECT id, body FROM documents WHERE collection = $1 ORDER BY id LIMIT convert_from($2, 'UTF8')::bigint) "
    "AS first) "
    "AS bounded WHERE running <= convert_from($4, 'UTF8')::bigint ORDER BY id";
constexpr const char* kAddDocument = "INSERT INTO documents (collection, body) VALUES ($1, $2)";
constexpr const char* kCountDocuments =
    "SELECT convert_to(count(*)::text, 'UTF8') FROM documents WHERE collection = $1";
constexpr auto kAcquireWait = std::chrono::seconds(5);

std::string Trimmed(const char* message) {
    std::string text = message ? message : "unknown error";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}
}  // namespace

PostgresGameDataStore::PostgresGameDataStore(std::string address, int connectionCount, Durability durability)
    : _address(std::move(address)),
      _connectionCount(connectionCount > 0 ? connectionCount : 1),
      _durability(durability) {}

PostgresGameDataStore::~PostgresGameDataStore() { Close(); }

pg_conn* PostgresGameDataStore::Connect(std::string& error) const {
    // Defaults first: settings in the address override them.
    const char* keywords[] = {"connect_timeout", "options", "application_name", "dbname", nullptr};
    // Without a synchronous commit a database crash may lose the last commits, never consistency.
    const char* options = _durability == Durability::ServerCrash
                              ? "-c statement_timeout=5000 -c client_min_messages=warning -c synchronous_commit=off"
                              : "-c statement_timeout=5000 -c client_min_messages=warning";
    const char* values[] = {"5", options, "gamedata-server", _address.c_str(), nullptr};
    PGconn* connection = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(connection) != CONNECTION_OK) {
        error = "cannot connect to PostgreSQL: " + Trimmed(PQerrorMessage(connection));
        PQfinish(connection);
        return nullptr;
    }
    return connection;
}

bool PostgresGameDataStore::Open(std::string& error) {
    Close();
    PGconn* connection = Connect(error);
    if (!connection) return false;
    PGresult* result = PQexec(connection, kSchema);
    const bool isReady = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!isReady) error = "cannot prepare the game_data table: " + Trimmed(PQerrorMessage(connection));
    PQclear(result);
    if (!isReady) {
        PQfinish(connection);
        return false;
    }
    std::lock_guard lock(_mutex);
    _description = std::string("postgresql://") + PQuser(connection) + "@" + PQhost(connection) + ":" +
                   PQport(connection) + "/" + PQdb(connection);
    _idleList.push_back(connection);
    _openCount = 1;
    _isOpen = true;
    return true;
}

void PostgresGameDataStore::Close() {
    std::unique_lock lock(_mutex);
    _isOpen = false;
    _released.notify_all();
    // Connections lent out are finished by Release.
    for (PGconn* connection : _idleList) PQfinish(connection);
    _openCount -= _idleList.size();
    _idleList.clear();
    _released.wait(lock, [this] { return _openCount == 0; });
}

bool PostgresGameDataStore::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _isOpen;
}

std::string PostgresGameDataStore::Describe() const {
    std::lock_guard lock(_mutex);
    return _description.empty() ? "PostgreSQL" : _description;
}

pg_conn* PostgresGameDataStore::Acquire(std::string& error) {
    std::unique_lock lock(_mutex);
    const bool isAvailable = _released.wait_for(
        lock, kAcquireWait, [this] { return !_isOpen || !_idleList.empty() || _openCount < _connectionCount; });
    if (!_isOpen) {
        error = "store closed";
        return nullptr;
    }
    if (!isAvailable) {
        error = "no free database connection within 5 s";
        return nullptr;
    }
    if (!_idleList.empty()) {
        PGconn* connection = _idleList.back();
        _idleList.pop_back();
        return connection;
    }
    ++_openCount;
    lock.unlock();
    PGconn* connection = Connect(error);
    if (!connection) {
        lock.lock();
        --_openCount;
        _released.notify_one();
    }
    return connection;
}

void PostgresGameDataStore::Release(pg_conn* connection) {
    std::lock_guard lock(_mutex);
    if (_isOpen && PQstatus(connection) == CONNECTION_OK) {
        _idleList.push_back(connection);
    } else {
        PQfinish(connection);
        --_openCount;
    }
    _released.notify_all();
}

pg_result* PostgresGameDataStore::Run(const char* sql, const std::vector<const std::string*>& parameterList,
                                      std::string& error) {
    PGconn* connection = Acquire(error);
    if (!connection) return nullptr;
    std::vector<Oid> typeList(parameterList.size(), kByteaOid);
    std::vector<const char*> valueList;
    std::vector<int> lengthList;
    std::vector<int> formatList(parameterList.size(), 1);
    for (const std::string* parameter : parameterList) {
        valueList.push_back(parameter->data());
        lengthList.push_back(static_cast<int>(parameter->size()));
    }
    PGresult* result = nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        result = PQexecParams(connection, sql, static_cast<int>(parameterList.size()), typeList.data(),
                              valueList.data(), lengthList.data(), formatList.data(), 1);
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) break;
        error = Trimmed(PQerrorMessage(connection));
        PQclear(result);
        result = nullptr;
        // A broken connection (a restarted database) gets one fresh try; a refused statement not.
        if (PQstatus(connection) == CONNECTION_OK) break;
        PQreset(connection);
        if (PQstatus(connection) != CONNECTION_OK) break;
    }
    Release(connection);
    if (result) error.clear();
    return result;
}

bool PostgresGameDataStore::Put(const std::string& appKey, const std::string& userName, const std::string& data,
                                std::string& error) {
    PGresult* result = Run(kPut, {&appKey, &userName, &data}, error);
    PQclear(result);
    return result != nullptr;
}

std::optional<std::string> PostgresGameDataStore::Get(const std::string& appKey, const std::string& userName,
                                                      std::string& error) {
    PGresult* result = Run(kGet, {&appKey, &userName}, error);
    if (!result) return std::nullopt;
    std::optional<std::string> data;
    if (PQntuples(result) > 0) data = std::string(PQgetvalue(result, 0, 0), PQgetlength(result, 0, 0));
    PQclear(result);
    return data;
}

std::optional<long long> PostgresGameDataStore::AdoptUnkeyedRecords(const std::string& appKey, std::string& error) {
    PGconn* connection = Acquire(error);
    if (!connection) return std::nullopt;
    const auto exec = [&](const char* sql) {
        PGresult* result = PQexec(connection, sql);
        const ExecStatusType status = PQresultStatus(result);
        const bool isOk = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!isOk) error = Trimmed(PQerrorMessage(connection));
        PQclear(result);
        return isOk;
    };
    std::optional<long long> moved;
    if (exec("BEGIN") && exec("SELECT pg_advisory_xact_lock(726571)")) {
        PGresult* found = PQexec(connection, "SELECT to_regclass('game_data') IS NOT NULL");
        const bool hasOld = PQresultStatus(found) == PGRES_TUPLES_OK && PQntuples(found) == 1 &&
                            std::string(PQgetvalue(found, 0, 0)) == "t";
        if (PQresultStatus(found) != PGRES_TUPLES_OK) error = Trimmed(PQerrorMessage(connection));
        PQclear(found);
        if (error.empty() && !hasOld) moved = 0;
        if (error.empty() && hasOld) {
            const Oid type = kByteaOid;
            const char* value = appKey.data();
            const int length = static_cast<int>(appKey.size());
            const int format = 1;
            PGresult* result = PQexecParams(connection, kAdopt, 1, &type, &value, &length, &format, 1);
            if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) {
                moved = std::stoll(std::string(PQgetvalue(result, 0, 0), PQgetlength(result, 0, 0)));
            } else {
                error = Trimmed(PQerrorMessage(connection));
            }
            PQclear(result);
            if (moved && !exec("DROP TABLE game_data")) moved.reset();
        }
    }
    if (!moved || !exec("COMMIT")) {
        moved.reset();
        PQclear(PQexec(connection, "ROLLBACK"));
    }
    Release(connection);
    return moved;
}

bool PostgresGameDataStore::AddDocument(const std::string& collection, const std::string& document,
                                        std::string& error) {
    PGresult* result = Run(kAddDocument, {&collection, &document}, error);
    PQclear(result);
    return result != nullptr;
}

std::optional<long long> PostgresGameDataStore::CountDocuments(const std::string& collection, std::string& error) {
    PGresult* result = Run(kCountDocuments, {&collection}, error);
    if (!result) return std::nullopt;
    std::optional<long long> count;
    if (PQntuples(result) > 0) count = std::stoll(std::string(PQgetvalue(result, 0, 0), PQgetlength(result, 0, 0)));
    PQclear(result);
    return count;
}

std::optional<std::vector<std::string>> PostgresGameDataStore::GetDocuments(const std::string& collection, int limit,
                                                                            size_t maxBytes, size_t extraBytesEach,
                                                                            std::string& error) {
    const std::string limitText = std::to_string(limit < 0 ? 0 : limit);
    const std::string extraText = std::to_string(extraBytesEach);
    const std::string maxText = std::to_string(std::min<size_t>(maxBytes, INT64_MAX));
    PGresult* result = Run(kGetDocuments, {&collection, &limitText, &extraText, &maxText}, error);
    if (!result) return std::nullopt;
    std::vector<std::string> rows;
    for (int row = 0; row < PQntuples(result); ++row)
        rows.emplace_back(PQgetvalue(result, row, 0), PQgetlength(result, row, 0));
    PQclear(result);
    return rows;
}
