#pragma once
// A reference game-data server. Every POST, on any path, carries a JSON body
//     {"appkey": "<key>", "username": "<name>", "order": 0, "data": "<text>"}   store
//     {"appkey": "<key>", "username": "<name>", "order": 1}                     fetch
// A store keeps "data" as the user's last text and answers "success"; a fetch answers that text,
// or "error" when the user has none. Replies are JSON strings (the client removes the quotes).
// A wrong application key answers 403, a malformed body 400, a body over the size bound 413,
// any other method 405; all with the reply "error".
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "GameDataStore.h"

namespace httplib {
class Server;
}

class GameDataServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 8787;                     // 0: any free port
        std::string dbPath = "gamedata.sqlite";
        std::string appKey;                  // required
        size_t maxBodyBytes = 256 * 1024;    // larger bodies answer 413
        bool isQuiet = false;                // no line per request on stderr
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

    // Opens the store, binds and serves on a background thread; false with the reason in error.
    bool Start(std::string& error);
    // Stops serving and closes the store.
    void Stop();
    int GetPort() const { return _port; }
    // Called on a request thread after each reply.
    void SetObserver(Observer observer);

    // The answer to one request body (no sockets involved).
    Reply Handle(const std::string& body);

private:
    void Serve(const std::string& method, const std::string& target, const std::string& body, int status,
               const std::string& reply);

    Options _options;
    GameDataStore _store;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _observerMutex;
    Observer _observer;
};
