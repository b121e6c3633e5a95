#pragma once
// A reference document store for the analytics client, in the shape of a search cluster's
// document interface:
//     POST /{index}/{type}/            a JSON object: stored as sent; 201 {"result":"created",...}
//     GET  /{index}/{type}/_count      {"count": N}
//     GET  /{index}/{type}/_search     {"hits":{"total":N,"hits":[{"_source":{...}}, ...]}} (oldest
//                                      first, members in the order they were sent; ?size=N, at
//                                      most 1000, 100 unless given; the hits stop before the
//                                      reply would pass its byte bound)
// Writes are the game's: with a write key (the game's application key, which it sends as the
// index) only that index takes documents; other indexes answer 403. Reading is for analysts:
// _count and _search need "Authorization: ApiKey <read key>", a separate setting (401 without it,
// 403 when the server has no read key at all). Index and type names are letters, digits, "_",
// "-" and "." (at most 64). A body that is not a JSON object (or holds a NUL) answers 400, a body
// over the bound 413, more requests per key (the index) than the rate allows 429, a store failure
// 500; errors as {"error": "why"}. The connection front (ConnectionFront) adds the refusals of
// slow, crowding, flooding and malformed connections; CORS (CorsPolicy) lets pages of the
// allowed origins in. Documents are kept through the game-data server's storage interface: a
// SQLite file by default, or a PostgreSQL database.
#include <memory>
#include <string>

#include "AccessLog.h"
#include "ConnectionFront.h"
#include "GameDataStore.h"
#include "RateLimiter.h"

class RequestProcessor;
namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

class DocumentStoreServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 8788;                          // 0: any free port
        std::string dbPath = "documents.sqlite";  // a SQLite file or a PostgreSQL address
        std::string writeKey;                     // the one index that takes documents; "": any
        std::string readKey;                      // needed by _count and _search; "": no reading
        size_t maxSearchReplyBytes = 1 << 20;     // a _search reply's bound
        double keyRatePerSecond = 1000;           // requests per index (the game's key); 0: no limit
        double keyRateBurst = 2000;
        int connectionCount = 4;     // database connections (PostgreSQL)
        bool isQuiet = false;        // no access log
        std::string accessLogPath;   // "": stderr
        std::string allowedOrigins;  // pages' origins let in by CORS; "": none
        // Deadlines, caps, bounds (the body's too) and the rate per address group.
        ConnectionFront::Limits front{.maxBodyBytes = 64 * 1024};
    };
    static constexpr int kDefaultSearchSize = 100;
    static constexpr int kMaxSearchSize = 1000;

    explicit DocumentStoreServer(Options options);
    ~DocumentStoreServer();
    DocumentStoreServer(const DocumentStoreServer&) = delete;
    DocumentStoreServer& operator=(const DocumentStoreServer&) = delete;

    bool Start(std::string& error);
    void Stop();
    int GetPort() const;
    std::string DescribeStore() const { return _store ? _store->Describe() : ""; }
    // The store the server writes to (tests read what arrived).
    GameDataStore& GetStore() { return *_store; }

    static bool IsName(const std::string& name);
    // The collection of an index and a type: "index/type".
    static std::string CollectionOf(const std::string& index, const std::string& type) { return index + "/" + type; }

private:
    void OnPost(const httplib::Request& request, httplib::Response& response);
    void OnCount(const httplib::Request& request, httplib::Response& response);
    void OnSearch(const httplib::Request& request, httplib::Response& response);
    bool Admit(const httplib::Request& request, httplib::Response& response);
    bool AdmitReader(const httplib::Request& request, httplib::Response& response);

    Options _options;
    std::unique_ptr<GameDataStore> _store;
    std::unique_ptr<RequestProcessor> _processor;
    std::unique_ptr<ConnectionFront> _front;
    AccessLog _accessLog;
    RateLimiter _rateLimiter;
};
