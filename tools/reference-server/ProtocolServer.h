#pragma once
// A reference JSON game server for the web protocol client. Every POST, on any path, carries a
// form field "request" holding a JSON object with "api" (AES-encrypted and Base64 when the server
// has a key and vector, and then so is the reply). The reply is the envelope
//     {"code": 0, "data": {...}}   or   {"code": N, "data": "why"}
// "authorize" needs "unique_id" (a text) and opens a session: the reply sets the cookie
// "auth=<token>" (a random token from OpenSSL's generator) and its data is {"test": "authorized"}.
// "test" needs the session cookie and answers {"code": 0, "data": {}}. Error codes: 1 unknown api,
// 2 no session, 3 malformed request, 4 unreadable request. With encryption every request the
// server cannot read (not Base64, bad padding, not JSON, no api) gets the one same answer, code
// 4, so no answer tells a bad padding from bad content. GET /ping answers "pong" (a connectivity
// check). The connection front (ConnectionFront) adds the refusals of slow, crowding, flooding
// and malformed connections; CORS (CorsPolicy) lets pages of the allowed origins in.
//
// The session cookie is "auth=<token>; Path=/; HttpOnly; SameSite=Lax" by default. A page's
// credentialed fetch keeps it when the page and the server are the same site (the same host,
// any port: http://127.0.0.1:8080 and http://127.0.0.1:8789 are): Lax cookies go with same-site
// requests, and need no Secure, which a browser would refuse on plain http outside localhost.
// A page of another site needs "SameSite=None; Secure", over https only (isCookieCrossSite).
// Tests can hold every answer until released, answer a fixed body, and record what arrived.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AccessLog.h"
#include "ConnectionFront.h"

class RequestProcessor;
namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

class ProtocolServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 8789;                 // 0: any free port
        std::string aesKey;              // 32 bytes; with aesIv turns encryption on
        std::string aesIv;               // 16 bytes
        size_t maxSessions = 100000;     // the oldest session goes beyond
        bool isQuiet = false;            // no access log
        std::string accessLogPath;       // "": stderr
        std::string allowedOrigins;      // pages' origins let in by CORS; "": none
        bool isCookieCrossSite = false;  // "SameSite=None; Secure" (https deployments)
        bool isRecording = false;        // tests: keep every request read (GetReceivedList)
        // Deadlines, caps, bounds and the rate per address group.
        ConnectionFront::Limits front{.maxBodyBytes = 64 * 1024};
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
    int GetPort() const;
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
    // With isRecording: every request read so far; otherwise always empty.
    std::vector<Received> GetReceivedList() const;
    // Requests whose answer is being held now.
    int GetHeldCount() const { return _heldCount; }
    // Sessions open now.
    size_t GetSessionCount() const;

private:
    std::string Envelope(int code, const std::string& dataJson) const;
    std::string Seal(const std::string& text) const;
    std::optional<std::string> SessionOf(const std::string& cookieHeader);
    void OnPost(const httplib::Request& request, httplib::Response& response);

    Options _options;
    std::unique_ptr<RequestProcessor> _processor;
    std::unique_ptr<ConnectionFront> _front;
    AccessLog _accessLog;

    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _isHolding = false;
    bool _isStopping = false;
    std::optional<std::string> _fixedReply;
    std::map<std::string, std::string> _sessionMap;  // token -> unique id
    std::deque<std::string> _sessionOrder;
    std::vector<Received> _receivedList;
    std::atomic<int> _heldCount{0};
};
