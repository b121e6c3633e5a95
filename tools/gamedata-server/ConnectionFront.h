#pragma once
// The server's front: one thread that accepts and reads every connection without blocking, so a
// slow client holds a connection slot but never a worker. It enforces, before any worker sees a
// request:
//   - a deadline for the whole request, from accept to its last byte (not per byte): 408;
//   - a cap on open connections per client address group (an IPv4 address by its /24, an IPv6
//     one by its /64, the blocks one subscriber or one NAT usually holds; both settings): 429;
//   - a cap on open connections in all: past it newcomers are let in up to a margin (a
//     sixteenth), and the connections that have sent least for longest (the lowest average
//     rate, among those still sending their request and open for 50 ms at least) are cut back
//     to the cap at once, answered 503; at the margin a newcomer is answered 503 when none may go;
//   - the bounds on headers (431) and body (413, also for chunked bodies, counted decoded as
//     they arrive), and a length or chunked framing for every body (411);
//   - requests with a bare LF ending a line refused at once (400);
//   - a rate of connections, so requests, per address group (a token bucket, RateLimiter): 429
//     beyond, at accept.
// A complete request goes to a worker pool, whose reply the front writes back (within the same
// timeout again), then the connection is closed; one request per connection. Every connection
// ends in one access-log line.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "AccessLog.h"
#include "RateLimiter.h"

namespace httplib {
class ThreadPool;
}

class ConnectionFront {
public:
    struct Limits {
        int requestTimeoutMs = 10000;  // the whole request; again for processing and for writing
        int lingerMs = 1000;           // draining what a client still sends after the reply
        size_t maxConnections = 1024;
        size_t maxPerAddress = 32;  // per address group; 0: no cap
        int ipv4PrefixBits = 24;    // an IPv4 address group: 32 counts every address apart
        int ipv6PrefixBits = 64;
        double ratePerSecond = 50;  // requests per address group; 0: no limit
        double rateBurst = 100;
        size_t maxHeaderBytes = 8192;
        size_t maxBodyBytes = 256 * 1024;
        size_t workerCount = 4;
    };
    // The reply bytes to one complete request; runs on a worker thread.
    using Processor = std::function<std::string(const std::string& request, const std::string& address, int port)>;

    ConnectionFront(Limits limits, Processor processor, AccessLog& accessLog);
    ~ConnectionFront();
    ConnectionFront(const ConnectionFront&) = delete;
    ConnectionFront& operator=(const ConnectionFront&) = delete;

    // Binds and listens (port 0: any free port); false with the reason in error.
    bool Listen(const std::string& host, int port, std::string& error);
    int GetPort() const { return _port; }
    // Serves on a background thread until Stop.
    void Start();
    void Stop();

    // The connections let in past maxConnections before newcomers are refused.
    static size_t MarginOf(size_t maxConnections) { return maxConnections / 16 + 1; }
    // A complete reply with the body "error" and "Connection: close".
    static std::string ErrorReply(int status);
    // The group a client address counts in ("198.51.100.0/24", "2001:db8::/64"); the address
    // itself when it is not one.
    static std::string GroupOf(const std::string& address, int ipv4PrefixBits, int ipv6PrefixBits);
    // The status of reply bytes, 0 when they hold none.
    static int ReplyStatus(const std::string& reply);

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { Reading, Processing, Writing, Lingering };
    struct Connection;
    struct Completion {
        uint64_t id;
        std::string reply;
    };

    void Run();
    void AcceptAll();
    void Refuse(int fd, const std::string& address, int status);
    // Cuts up to count connections, those that have sent least for longest first (answered 503);
    // the number cut.
    size_t CutSlowest(size_t count);
    void OnEvent(Connection& connection, uint32_t events);
    void ReadRequest(Connection& connection);
    void Answer(Connection& connection, std::string reply);
    void WriteReply(Connection& connection);
    void Linger(Connection& connection);
    void Finish(Connection& connection);
    void TakeCompletions();
    void ExpireDeadlines();
    void Watch(Connection& connection, uint32_t events);

    Limits _limits;
    Processor _processor;
    AccessLog& _accessLog;
    int _listenFd = -1;
    int _epollFd = -1;
    int _wakeFd = -1;
    int _spareFd = -1;  // given up when descriptors run out, to accept and close the newcomer
    int _port = 0;
    std::atomic<bool> _isStopping{false};
    std::thread _thread;
    std::unique_ptr<httplib::ThreadPool> _pool;
    RateLimiter _rateLimiter;
    uint64_t _nextId = 2;  // 0 and 1 mark the listening socket and the wake-up
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> _connectionList;
    std::unordered_map<std::string, size_t> _addressCountList;
    std::mutex _completionMutex;
    std::deque<Completion> _completionList;
};
