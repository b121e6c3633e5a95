#pragma once
// A reference document store for the analytics client, in the shape of a search cluster's
// document interface:
//     POST /{index}/{type}/            a JSON object: stored as sent; 201 {"result":"created",...}
//     GET  /{index}/{type}/_count      {"count": N}
//     GET  /{index}/{type}/_search     {"hits":{"total":N,"hits":[{"_source":{...}}, ...]}} (oldest
//                                      first, members in the order they were sent; ?size=N, at
//                                      most 1000, 100 unless given)
// Index and type names are letters, digits, "_", "-" and "." (at most 64). A body that is not
// a JSON object answers 400, a body over the bound 413, more requests per address than the rate
// allows 429, a store failure 500; errors as {"error": "why"}. Documents are kept through the
// game-data server's storage interface: a SQLite file by default, or a PostgreSQL database.
#include <memory>
#include <string>
#include <thread>

#include "AccessLog.h"
#include "GameDataStore.h"
#include "RateLimiter.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class DocumentStoreServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 8788;                      // 0: any free port
        std::string dbPath = "documents.sqlite";  // a SQLite file or a "postgresql://" address
        size_t maxBodyBytes = 64 * 1024;
        double ratePerSecond = 1000;          // requests per client address; 0: no limit
        double rateBurst = 2000;
        int connectionCount = 4;              // database connections (PostgreSQL)
        bool isQuiet = false;                 // no access log
        std::string accessLogPath;            // "": stderr
    };
    static constexpr int kDefaultSearchSize = 100;
    static constexpr int kMaxSearchSize = 1000;

    explicit DocumentStoreServer(Options options);
    ~DocumentStoreServer();
    DocumentStoreServer(const DocumentStoreServer&) = delete;
    DocumentStoreServer& operator=(const DocumentStoreServer&) = delete;

    bool Start(std::string& error);
    void Stop();
    int GetPort() const { return _port; }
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

    Options _options;
    std::unique_ptr<GameDataStore> _store;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    AccessLog _accessLog;
    RateLimiter _rateLimiter;
};
