#pragma once
// The store for more than one machine: a PostgreSQL table that several stateless server
// processes share. Keeps up to connectionCount libpq connections, one per request at a time;
// a connection that broke is reset and the statement run once more (both statements are
// idempotent). User names and texts are kept as bytes (bytea), so any JSON string round-trips.
#include <condition_variable>
#include <mutex>
#include <vector>

#include "GameDataStore.h"

struct pg_conn;
struct pg_result;

class PostgresGameDataStore : public GameDataStore {
public:
    PostgresGameDataStore(std::string address, int connectionCount, Durability durability = Durability::PowerLoss);
    ~PostgresGameDataStore() override;
    PostgresGameDataStore(const PostgresGameDataStore&) = delete;
    PostgresGameDataStore& operator=(const PostgresGameDataStore&) = delete;

    bool Open(std::string& error) override;
    void Close() override;
    bool IsOpen() const override;
    std::string Describe() const override;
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
    pg_conn* Connect(std::string& error) const;
    // A connection from the pool (opening one if the pool may grow); null with error set.
    pg_conn* Acquire(std::string& error);
    void Release(pg_conn* connection);
    // Runs one statement with bytea parameters and a binary result; null with error set.
    pg_result* Run(const char* sql, const std::vector<const std::string*>& parameterList, std::string& error);

    std::string _address;
    size_t _connectionCount;
    Durability _durability;
    std::string _description;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::vector<pg_conn*> _idleList;
    size_t _openCount = 0;  // idle and lent out
    bool _isOpen = false;
};
