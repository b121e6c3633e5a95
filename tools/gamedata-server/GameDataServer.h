#pragma once
// A reference game-data server. Every POST, on any path, carries a JSON body
//     {"appkey": "<key>", "username": "<name>", "order": 0, "data": "<text>"}   store
//     {"appkey": "<key>", "username": "<name>", "order": 1}                     fetch
// A store keeps "data" as the user's last text under the server's application key and answers
// "success"; a fetch answers that text, or "error" when the user has none. Replies are JSON
// strings (the client removes the quotes). A wrong application key answers 403, a malformed body
// (or one holding a NUL) 400, a body over the size bound 413, any other method 405, more requests
// per key than the rate limit allows 429; all with the reply "error". The connection front
// (ConnectionFront) adds the refusals of slow, crowding, flooding and malformed connections, CORS
// (CorsPolicy) lets pages of the allowed origins in. Several server processes, of one game or of
// several, may serve one PostgreSQL database.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "AccessLog.h"
#include "GameDataStore.h"

class ConnectionFront;
class RateLimiter;
class RequestProcessor;

class GameDataServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 8787;                         // 0: any free port
        std::string dbPath = "gamedata.sqlite";  // a SQLite file or a "postgresql://" address
        std::string appKey;                      // required
        size_t maxBodyBytes = 256 * 1024;        // larger bodies answer 413
        bool isQuiet = false;                    // no access log at all
        std::string accessLogPath;               // the access log's file (appended); "": stderr
        int requestTimeoutMs = 10000;            // a whole request, from accept to its last byte: 408
        size_t maxConnections = 1024;            // open at once: 503 beyond
        size_t maxConnectionsPerAddress = 32;    // open at once from one address group: 429 beyond; 0: no cap
        int ipv4PrefixBits = 24;                 // an IPv4 address group (IPv6: per /64)
        double addressRatePerSecond = 50;        // requests per address group; 0: no limit
        double addressRateBurst = 100;           // requests per address group at once
        double ratePerSecond = 1000;             // requests per application key; 0: no limit
        double rateBurst = 2000;                 // requests per key at once
        int workerCount = 0;                     // request threads (and database connections); 0: per core
        std::string allowedOrigins;              // pages' origins let in by CORS (CorsPolicy); "": none
    };
    // One answered request, for observers (tests).
    struct Exchange {
        std::string method;
        std::string target;  // path with its query ("/gamedata?dnl=7")
        std::string body;
        int status = 0;
        std::string reply;
    };
    struct Reply {
        int status = 200;
        std::string text;  // a JSON string
    };
    using Observer = std::function<void(const Exchange&)>;

    explicit GameDataServer(Options options);
    ~GameDataServer();
    GameDataServer(const GameDataServer&) = delete;
    GameDataServer& operator=(const GameDataServer&) = delete;

    // Opens the store and prepares the handlers without listening; false with the reason.
    bool Open(std::string& error);
    // Opens, binds and serves on background threads; false with the reason in error.
    bool Start(std::string& error);
    // Stops serving and closes the store.
    void Stop();
    int GetPort() const;
    // The store's address for logs, without any password.
    std::string DescribeStore() const;
    // Called on a request thread after each reply.
    void SetObserver(Observer observer);

    // The answer to one request body (no sockets involved).
    Reply Handle(const std::string& body);
    // The reply bytes to raw request bytes from a client at address, as the front would answer
    // them (no sockets involved; bytes that end before the request does answer 408). Needs Open.
    std::string HandleRequest(const std::string& bytes, const std::string& address);

private:
    void Notify(const std::string& method, const std::string& target, const std::string& body, int status,
                const std::string& reply);
    int WorkerCount() const;

    Options _options;
    std::unique_ptr<GameDataStore> _store;
    std::unique_ptr<RateLimiter> _rateLimiter;
    std::unique_ptr<RequestProcessor> _processor;
    AccessLog _accessLog;
    std::unique_ptr<ConnectionFront> _front;
    std::mutex _observerMutex;
    Observer _observer;
};
