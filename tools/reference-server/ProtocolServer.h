#pragma once
// A reference JSON game server for the web protocol client. Every POST, on any path, carries a
// form field "request" holding a JSON object with "api" (AES-encrypted and Base64 when the server
// has a key and vector, and then so is the reply). The reply is the envelope
//     {"code": 0, "data": {...}}   or   {"code": N, "data": "why"}
// "authorize" needs "unique_id" (a text) and opens a session: the reply sets the cookie
// "auth=<token>; Path=/; HttpOnly" and its data is {"test": "authorized"}. "test" needs the
// session cookie and answers {"code": 0, "data": {}}. Error codes: 1 unknown api, 2 no session,
// 3 malformed request, 4 undecipherable request. GET /ping answers "pong" (a connectivity check).
// Tests can hold every answer until released, or answer a fixed body.
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AccessLog.h"
#include "RateLimiter.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class ProtocolServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 8789;              // 0: any free port
        std::string aesKey;           // 32 bytes; with aesIv turns encryption on
        std::string aesIv;            // 16 bytes
        size_t maxBodyBytes = 64 * 1024;
        size_t maxSessions = 100000;  // the oldest session goes beyond
        double ratePerSecond = 1000;  // requests per client address; 0: no limit
        double rateBurst = 2000;
        bool isQuiet = false;         // no access log
        std::string accessLogPath;    // "": stderr
    };
    // One request as the server read it (the deciphered message), for tests.
    struct Received {
        std::string api;
        std::string message;  // the JSON text of the request field, deciphered
        std::string cookie;   // the Cookie header
    };

    enum ErrorCode { kUnknownApi = 1, kNoSession = 2, kMalformed = 3, kUndecipherable = 4 };

    explicit ProtocolServer(Options options);
    ~ProtocolServer();
    ProtocolServer(const ProtocolServer&) = delete;
    ProtocolServer& operator=(const ProtocolServer&) = delete;

    // Binds and serves on background threads; false with the reason in error.
    bool Start(std::string& error);
    void Stop();
    int GetPort() const { return _port; }
    bool IsEncrypting() const { return !_options.aesKey.empty(); }

    // The reply body and cookie to one form field "request" and a Cookie header (no sockets).
    struct Reply {
        std::string body;
        std::string setCookie;  // empty: none
    };
    Reply Handle(const std::string& requestField, const std::string& cookieHeader);

    // Tests: hold every answer until ReleaseHeld (or Stop); answer a fixed body instead of the
    // protocol's (nullopt: back to the protocol).
    void SetHold(bool isHolding);
    void SetFixedReply(std::optional<std::string> body);
    std::vector<Received> GetReceivedList() const;
    // Requests whose answer is being held now.
    int GetHeldCount() const { return _heldCount; }

private:
    std::string Envelope(int code, const std::string& dataJson) const;
    std::string Seal(const std::string& text) const;
    std::optional<std::string> SessionOf(const std::string& cookieHeader);
    void OnPost(const httplib::Request& request, httplib::Response& response);

    Options _options;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    AccessLog _accessLog;
    RateLimiter _rateLimiter;

    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _isHolding = false;
    bool _isStopping = false;
    std::optional<std::string> _fixedReply;
    std::map<std::string, std::string> _sessionMap;  // token -> unique id
    std::vector<std::string> _sessionOrder;
    std::vector<Received> _receivedList;
    std::atomic<int> _heldCount{0};
};
