#pragma once
// The reference servers' storage: the last stored text per application key and user name (the
// game-data server: two games on one database never see each other's records), and documents
// appended to named collections (the analytics document store). Implementations are
// safe to call from several request threads at once, and several server processes may share one
// PostgreSQL database (every write is one statement).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameDataStore {
public:
    virtual ~GameDataStore() = default;

    // The store for an address: a PostgreSQL connection URI ("postgresql://..." or
    // "postgres://...") or keyword string ("host=... dbname=... password=..."), both libpq's
    // forms; anything else a SQLite file path. connectionCount bounds the database connections a
    // PostgreSQL store keeps open. A write is acknowledged once it is on disk; with
    // Durability::ServerCrash (the analytics documents) once it would survive the server's
    // process being killed but perhaps not the machine losing power, which spares a disk sync
    // per write.
    enum class Durability { PowerLoss, ServerCrash };
    static std::unique_ptr<GameDataStore> Create(const std::string& address, int connectionCount,
                                                 Durability durability = Durability::PowerLoss);
    static bool IsPostgresAddress(const std::string& address);
    // The address with any password in it replaced by "***", for logs and errors.
    static std::string Redact(const std::string& address);

    // Connects (creating the table if needed); false with the reason in error.
    virtual bool Open(std::string& error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The address for logs, without any password.
    virtual std::string Describe() const = 0;

    // Replaces the user's text under an application key; false with the reason in error.
    virtual bool Put(const std::string& appKey, const std::string& userName, const std::string& data,
                     std::string& error) = 0;
    // The user's text under an application key, nullopt when none is stored or on failure (then
    // error is set).
    virtual std::optional<std::string> Get(const std::string& appKey, const std::string& userName,
                                           std::string& error) = 0;
    // Records kept before records were keyed (one namespace of user names) are given to appKey,
    // the key of the first server that opens the database since: the number of records moved,
    // nullopt on failure. A record the key already has stays as it is.
    virtual std::optional<long long> AdoptUnkeyedRecords(const std::string& appKey, std::string& error) = 0;

    // Appends a document (kept byte for byte) to a collection; false with the reason in error.
    virtual bool AddDocument(const std::string& collection, const std::string& document, std::string& error) = 0;
    // The number of documents in a collection; nullopt on failure (then error is set).
    virtual std::optional<long long> CountDocuments(const std::string& collection, std::string& error) = 0;
    // Up to limit documents of a collection, oldest first, stopping before their bytes (each
    // with extraBytesEach added) would pass maxBytes; nullopt on failure.
    virtual std::optional<std::vector<std::string>> GetDocuments(const std::string& collection, int limit,
                                                                 size_t maxBytes, size_t extraBytesEach,
                                                                 std::string& error) = 0;
    std::optional<std::vector<std::string>> GetDocuments(const std::string& collection, int limit, std::string& error) {
        return GetDocuments(collection, limit, SIZE_MAX, 0, error);
    }
};
