#include "ConnectionFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <httplib.h>

#include "RequestFrame.h"

namespace {
// Connection ids travel in the same epoll data field as these two values, so no connection may use
// 0 or 1.
constexpr uint64_t kListenId = 0;
constexpr uint64_t kWakeId = 1;
// Serves both as the longest wait in epoll and as the gap between deadline scans, so a deadline is
// normally noticed within about 20 ms.
constexpr auto kScanInterval = std::chrono::milliseconds(20);
constexpr const char* kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

const char* Reason(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 501: return "Not Implemented";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 503: return "Service Unavailable";
        default: return "Error";
    }
}

// A newcomer gets this long to show how fast it sends before it can be cut for the cap.
constexpr auto kCutGrace = std::chrono::milliseconds(50);
constexpr int kAcceptBatch = 128;

// The printable address and port of a peer (an IPv4 address mapped into IPv6 as IPv4).
void DescribePeer(const sockaddr_storage& peer, std::string& address, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (peer.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(peer);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(peer);
        port = ntohs(in6.sin6_port);
        if (IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr)) {
            inet_ntop(AF_INET, in6.sin6_addr.s6_addr + 12, text, sizeof text);
        } else {
            inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        }
    }
    address = text;
}

void KeepPrefix(unsigned char* bytes, size_t size, int bits) {
    for (size_t i = 0; i < size; ++i) {
        const int kept = std::clamp(bits - static_cast<int>(i) * 8, 0, 8);
        bytes[i] &= static_cast<unsigned char>(0xFF00 >> kept);
    }
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

std::string ConnectionFront::GroupOf(const std::string& address, int ipv4PrefixBits, int ipv6PrefixBits) {
    char text[INET6_ADDRSTRLEN] = "";
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        const int bits = std::clamp(ipv4PrefixBits, 0, 32);
        KeepPrefix(reinterpret_cast<unsigned char*>(&v4), 4, bits);
        inet_ntop(AF_INET, &v4, text, sizeof text);
        return std::string(text) + "/" + std::to_string(bits);
    }
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
        const int bits = std::clamp(ipv6PrefixBits, 0, 128);
        KeepPrefix(v6.s6_addr, 16, bits);
        inet_ntop(AF_INET6, &v6, text, sizeof text);
        return std::string(text) + "/" + std::to_string(bits);
    }
    return address;
}

// Everything the loop knows about one client. _connectionList owns it, and Finish destroys it, so
// a reference must not be used after a call that may end in Finish.
struct ConnectionFront::Connection {
    uint64_t id = 0;
    int fd = -1;
    std::string address;
    std::string addressKey;
    int port = 0;
    Phase phase = Phase::Reading;
    Clock::time_point acceptedAt;
    std::chrono::system_clock::time_point acceptedWallTime;
    // Its meaning follows the phase: the end of reading, of processing, of writing or of
    // lingering. It is set once on entering a phase, so a client that trickles bytes does not
    // extend it.
    Clock::time_point deadline;
    // Whether the descriptor is registered with epoll now; Watch relies on it to choose between
    // adding and modifying.
    bool isWatched = false;
    bool isContinueSent = false;
    std::string input;
    std::string method;
    std::string path;
    std::string output;
    size_t written = 0;
    size_t bytesIn = 0;
    // Stays 0 until Answer sets it, which is how a client that left early is logged.
    int status = 0;
};

ConnectionFront::ConnectionFront(Limits limits, Processor processor, AccessLog& accessLog)
    : _limits(limits),
      _processor(std::move(processor)),
      _accessLog(accessLog),
      _rateLimiter(limits.ratePerSecond, limits.rateBurst) {}

ConnectionFront::~ConnectionFront() { Stop(); }

// The body is the JSON string "error" with its quotes, 7 bytes, and Content-Length must change
// along with it.
std::string ConnectionFront::ErrorReply(int status) {
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
           "\r\nContent-Type: application/json\r\nContent-Length: 7\r\nConnection: close\r\n\r\n\"error\"";
}

// Reads the three digits after the first space, or gives 0 when the text is no status line. In
// "HTTP/1.1 200 OK" the space is at 8, so digits 9 to 11 give 200; "HTTP/1.1 200" is the shortest
// HTTP/1.1 form accepted, at 12 bytes.
int ConnectionFront::ReplyStatus(const std::string& reply) {
    if (reply.size() < 12 || reply.compare(0, 5, "HTTP/") != 0) return 0;
    const size_t space = reply.find(' ');
    if (space == std::string::npos || space + 4 > reply.size()) return 0;
    int status = 0;
    for (size_t i = space + 1; i < space + 4; ++i) {
        if (reply[i] < '0' || reply[i] > '9') return 0;
        status = status * 10 + (reply[i] - '0');
    }
    return status;
}

bool ConnectionFront::Listen(const std::string& host, int port, std::string& error) {
    Stop();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        error = "cannot resolve " + host;
        return false;
    }
    int fd = -1;
    for (addrinfo* entry = found; entry && fd < 0; entry = entry->ai_next) {
        fd = socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, entry->ai_protocol);
        if (fd < 0) continue;
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (bind(fd, entry->ai_addr, entry->ai_addrlen) != 0 || listen(fd, 1024) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) {
        error = "cannot listen on " + host + ":" + service + ": " + std::strerror(errno);
        return false;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    std::string address;
    DescribePeer(bound, address, _port);
    _listenFd = fd;
    return true;
}

void ConnectionFront::Start() {
    if (_listenFd < 0 || _thread.joinable()) return;
    _epollFd = epoll_create1(EPOLL_CLOEXEC);
    _wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // A descriptor held in reserve, which AcceptAll gives up for a moment when the process has run
    // out of them.
    _spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kListenId;
    epoll_ctl(_epollFd, EPOLL_CTL_ADD, _listenFd, &event);
    event.data.u64 = kWakeId;
    epoll_ctl(_epollFd, EPOLL_CTL_ADD, _wakeFd, &event);
    _isStopping = false;
    // With no worker a request would only wait for its deadline, so a count of 0 still gets one.
    _pool = std::make_unique<httplib::ThreadPool>(_limits.workerCount > 0 ? _limits.workerCount : 1);
    _thread = std::thread([this] { Run(); });
}

void ConnectionFront::Stop() {
    if (_thread.joinable()) {
        _isStopping = true;
        const uint64_t one = 1;
        // Ends the current epoll_wait at once instead of at its timeout.
        [[maybe_unused]] ssize_t written = write(_wakeFd, &one, sizeof one);
        _thread.join();
    }
    // Requests in the workers finish; their replies are no longer sent.
    if (_pool) _pool->shutdown();
    _pool.reset();
    // The descriptors go last, because workers still write to _wakeFd until the pool has shut
    // down. With the loop joined, this thread may touch the connection list. Connections closed
    // here get no access log line.
    for (auto& [id, connection] : _connectionList) close(connection->fd);
    _connectionList.clear();
    _addressCountList.clear();
    _completionList.clear();
    for (int* fd : {&_listenFd, &_epollFd, &_wakeFd, &_spareFd}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    _port = 0;
}

void ConnectionFront::Run() {
    std::vector<epoll_event> eventList(256);
    Clock::time_point nextScan = Clock::now() + kScanInterval;
    while (!_isStopping) {
        const int count = epoll_wait(_epollFd, eventList.data(), static_cast<int>(eventList.size()),
                                     static_cast<int>(kScanInterval.count()));
        for (int i = 0; i < count; ++i) {
            const uint64_t id = eventList[i].data.u64;
            if (id == kListenId) {
                AcceptAll();
            } else if (id == kWakeId) {
                uint64_t value = 0;
                [[maybe_unused]] ssize_t read = ::read(_wakeFd, &value, sizeof value);
            } else if (auto found = _connectionList.find(id); found != _connectionList.end()) {
                OnEvent(*found->second, eventList[i].events);
            }
        }
        TakeCompletions();
        if (_connectionList.size() > _limits.maxConnections)
            CutSlowest(_connectionList.size() - _limits.maxConnections);
        if (Clock::now() >= nextScan) {
            ExpireDeadlines();
            nextScan = Clock::now() + kScanInterval;
        }
    }
}

void ConnectionFront::AcceptAll() {
    // A bounded batch per turn: a storm of connections must not starve those already open.
    for (int accepted = 0; accepted < kAcceptBatch; ++accepted) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = accept4(_listenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if ((errno == EMFILE || errno == ENFILE) && _spareFd >= 0) {
                // Out of descriptors: take the newcomer off the queue and close it, or the
                // listening socket would stay readable and the loop spin.
                close(_spareFd);
                const int newcomer = accept(_listenFd, nullptr, nullptr);
                if (newcomer >= 0) close(newcomer);
                _spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
                std::fprintf(stderr, "connection front: out of file descriptors, a connection was dropped\n");
                continue;
            }
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        auto connection = std::make_unique<Connection>();
        DescribePeer(peer, connection->address, connection->port);
        connection->addressKey = GroupOf(connection->address, _limits.ipv4PrefixBits, _limits.ipv6PrefixBits);
        auto addressCount = _addressCountList.find(connection->addressKey);
        if (_limits.maxPerAddress > 0 && addressCount != _addressCountList.end() &&
            addressCount->second >= _limits.maxPerAddress) {
            Refuse(fd, connection->address, 429);
            continue;
        }
        // One request per connection: a connection takes its token of the address group's rate
        // here, so refusals cost no reading and a group's reconnecting is bounded too.
        if (!_rateLimiter.Take(connection->addressKey)) {
            Refuse(fd, connection->address, 429);
            continue;
        }
        // Past the cap newcomers are let in up to a margin and the slowest are cut after the
        // turn; at the margin the slowest make room at once, or the newcomer is refused.
        const size_t ceiling = _limits.maxConnections + MarginOf(_limits.maxConnections);
        if (_connectionList.size() >= ceiling && CutSlowest(_connectionList.size() - ceiling + 1) == 0) {
            Refuse(fd, connection->address, 503);
            continue;
        }
        ++_addressCountList[connection->addressKey];
        connection->id = _nextId++;
        connection->fd = fd;
        connection->acceptedAt = Clock::now();
        connection->acceptedWallTime = std::chrono::system_clock::now();
        connection->deadline = connection->acceptedAt + std::chrono::milliseconds(_limits.requestTimeoutMs);
        Connection& added = *connection;
        _connectionList.emplace(added.id, std::move(connection));
        Watch(added, EPOLLIN | EPOLLRDHUP);
    }
}

// The client never entered _connectionList nor was counted for its address, so this closes and
// logs by itself and must not go through Finish. The reply gets one attempt, and bytesOut shows
// what the socket took.
void ConnectionFront::Refuse(int fd, const std::string& address, int status) {
    // Closed at once: a refused client must not hold a descriptor for long.
    const std::string reply = ErrorReply(status);
    const ssize_t sent = send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
    AccessLog::Record record;
    record.time = std::chrono::system_clock::now();
    record.address = address;
    record.status = status;
    record.bytesOut = sent > 0 ? static_cast<size_t>(sent) : 0;
    _accessLog.Write(record);
}

size_t ConnectionFront::CutSlowest(size_t count) {
    const Clock::time_point now = Clock::now();
    std::vector<std::pair<double, uint64_t>> candidateList;  // (average rate, id)
    for (const auto& [id, connection] : _connectionList) {
        // Only a request still arriving: one being answered has sent all it needed to.
        if (connection->phase != Phase::Reading || now - connection->acceptedAt < kCutGrace) continue;
        const double seconds = std::chrono::duration<double>(now - connection->acceptedAt).count();
        candidateList.emplace_back(static_cast<double>(connection->bytesIn) / seconds, id);
    }
    std::sort(candidateList.begin(), candidateList.end());
    size_t cutCount = 0;
    for (const auto& [rate, id] : candidateList) {
        if (cutCount == count) break;
        auto found = _connectionList.find(id);
        if (found == _connectionList.end()) continue;
        Connection& connection = *found->second;
        // Bytes waiting in the socket have been sent: a busy turn has not read them yet.
        int pending = 0;
        if (ioctl(connection.fd, FIONREAD, &pending) == 0 && pending > 0) {
            ReadRequest(connection);
            continue;
        }
        // The reply is small and goes at once; the slot is free when the connection is finished.
        Answer(connection, ErrorReply(503));
        found = _connectionList.find(id);
        if (found != _connectionList.end()) Finish(*found->second);
        ++cutCount;
    }
    return cutCount;
}

void ConnectionFront::Watch(Connection& connection, uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = connection.id;
    if (events == 0) {
        // Not even hang-ups: a closed peer would be reported on every wait until the reply.
        if (connection.isWatched) epoll_ctl(_epollFd, EPOLL_CTL_DEL, connection.fd, nullptr);
        connection.isWatched = false;
        return;
    }
    // epoll rejects adding a descriptor twice and modifying one it does not hold, so the flag
    // picks the operation.
    epoll_ctl(_epollFd, connection.isWatched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, connection.fd, &event);
    connection.isWatched = true;
}

void ConnectionFront::OnEvent(Connection& connection, uint32_t events) {
    switch (connection.phase) {
        case Phase::Reading: ReadRequest(connection); break;
        case Phase::Processing: break;
        case Phase::Writing:
            // The peer is gone or the socket has failed, so the rest of the reply has nowhere to
            // go.
            if (events & (EPOLLERR | EPOLLHUP)) {
                Finish(connection);
            } else {
                WriteReply(connection);
            }
            break;
        case Phase::Lingering: Linger(connection); break;
    }
}

// Drains the socket, then frames the whole input again from its first byte. It may finish and
// destroy the connection.
void ConnectionFront::ReadRequest(Connection& connection) {
    char buffer[16384];
    const size_t bound = _limits.maxHeaderBytes + _limits.maxBodyBytes;
    bool isClosed = false;
    for (;;) {
        const ssize_t count = recv(connection.fd, buffer, sizeof buffer, 0);
        if (count > 0) {
            connection.input.append(buffer, static_cast<size_t>(count));
            connection.bytesIn += static_cast<size_t>(count);
            // Past the two limits together more bytes cannot help, so the input grows to at most
            // the bound plus one 16384-byte buffer.
            if (connection.input.size() > bound) break;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        isClosed = count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    const RequestFrame frame = RequestFrame::Read(connection.input, _limits.maxHeaderBytes, _limits.maxBodyBytes);
    // Copied on every read, so that a request which later times out or breaks off is logged with
    // whatever was known of it.
    connection.method = frame.method;
    connection.path = frame.path;
    if (frame.state == RequestFrame::State::Refused) {
        Answer(connection, ErrorReply(frame.refusalStatus));
        return;
    }
    if (frame.state == RequestFrame::State::Incomplete) {
        // A close matters only while the frame is incomplete: a client that sends a full request
        // and then shuts down its sending side is still answered.
        if (isClosed) {
            Finish(connection);
        } else if (frame.isExpectingContinue && !connection.isContinueSent) {
            // A short write on a fresh socket is not expected; a lost one costs the client only
            // its own wait before it sends the body anyway.
            send(connection.fd, kContinue, std::strlen(kContinue), MSG_NOSIGNAL | MSG_DONTWAIT);
            connection.isContinueSent = true;
        }
        return;
    }
    connection.phase = Phase::Processing;
    // Processing gets a full timeout of its own, whatever time reading took. The worker receives
    // the same deadline, so both sides agree on when the request is too late.
    connection.deadline = Clock::now() + std::chrono::milliseconds(_limits.requestTimeoutMs);
    Watch(connection, 0);
    // The job carries the id and copies, not the connection, because the loop may time the
    // connection out and destroy it while the worker still runs.
    _pool->enqueue([this, id = connection.id, request = RequestFrame::Complete(std::move(connection.input), frame),
                    address = connection.address, port = connection.port, deadline = connection.deadline] {
        // A request that waited past its deadline in the queue is not run: its answer is due.
        std::string reply = Clock::now() < deadline ? _processor(request, address, port) : ErrorReply(503);
        // An empty reply has no status line to send, so it becomes a 400.
        if (reply.empty()) reply = ErrorReply(400);
        {
            std::lock_guard lock(_completionMutex);
            _completionList.push_back({id, std::move(reply)});
        }
        // Woken only after the reply is queued, so the loop finds it when it runs TakeCompletions.
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t written = write(_wakeFd, &one, sizeof one);
    });
    connection.input.clear();
}

// The way into Writing for error replies and worker replies alike. It writes at once, as the
// socket often has room for the whole reply; otherwise EPOLLOUT brings the loop back. WriteReply
// may destroy the connection, so it comes last.
void ConnectionFront::Answer(Connection& connection, std::string reply) {
    connection.status = ReplyStatus(reply);
    connection.output = std::move(reply);
    connection.written = 0;
    connection.phase = Phase::Writing;
    connection.deadline = Clock::now() + std::chrono::milliseconds(_limits.requestTimeoutMs);
    Watch(connection, EPOLLOUT);
    WriteReply(connection);
}

// Continues from written, so it can be called again after each partial send until the whole reply
// is out.
void ConnectionFront::WriteReply(Connection& connection) {
    while (connection.written < connection.output.size()) {
        const ssize_t count = send(connection.fd, connection.output.data() + connection.written,
                                   connection.output.size() - connection.written, MSG_NOSIGNAL);
        if (count > 0) {
            connection.written += static_cast<size_t>(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket buffer is full; the connection stays in Writing until epoll reports room
            // or the deadline passes.
            return;
        } else {
            Finish(connection);
            return;
        }
    }
    // Closing with unread bytes from the client would reset the connection and could destroy
    // the reply in flight: half-close, then drain until the client closes or the linger ends.
    shutdown(connection.fd, SHUT_WR);
    connection.phase = Phase::Lingering;
    connection.deadline = Clock::now() + std::chrono::milliseconds(_limits.lingerMs);
    // Replaces the wait for EPOLLOUT, which could otherwise keep reporting a socket that has room
    // but nothing left to send.
    Watch(connection, EPOLLIN | EPOLLRDHUP);
    Linger(connection);
}

// Reads and discards; these bytes are not added to bytesIn. An end of stream or an error finishes
// the connection, while an empty socket leaves it for the next event or the linger deadline.
void ConnectionFront::Linger(Connection& connection) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = recv(connection.fd, buffer, sizeof buffer, 0);
        if (count > 0) continue;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        Finish(connection);
        return;
    }
}

// Callers must return without touching the connection again.
void ConnectionFront::Finish(Connection& connection) {
    AccessLog::Record record;
    record.time = connection.acceptedWallTime;
    record.address = connection.address;
    record.method = connection.method;
    record.path = connection.path;
    record.status = connection.status;
    record.bytesOut = connection.written;
    record.milliseconds = MillisecondsSince(connection.acceptedAt);
    record.bytesIn = connection.bytesIn;
    _accessLog.Write(record);
    close(connection.fd);
    if (auto count = _addressCountList.find(connection.addressKey); count != _addressCountList.end()) {
        // Dropping the entry at zero keeps the map to addresses that are connected now.
        if (--count->second == 0) _addressCountList.erase(count);
    }
    _connectionList.erase(connection.id);  // destroys connection
}

void ConnectionFront::TakeCompletions() {
    std::deque<Completion> taken;
    {
        std::lock_guard lock(_completionMutex);
        // The swap keeps the lock short, so workers are not held up while replies are being sent.
        taken.swap(_completionList);
    }
    for (Completion& completion : taken) {
        auto found = _connectionList.find(completion.id);
        // Gone, or answered 503 at its deadline.
        if (found == _connectionList.end() || found->second->phase != Phase::Processing) continue;
        Answer(*found->second, std::move(completion.reply));
    }
}

void ConnectionFront::ExpireDeadlines() {
    const Clock::time_point now = Clock::now();
    // Ids are gathered first because Answer and Finish can erase from the list, which would break
    // the walk above them.
    std::vector<uint64_t> expiredList;
    for (const auto& [id, connection] : _connectionList)
        if (connection->deadline <= now) expiredList.push_back(id);
    for (uint64_t id : expiredList) {
        auto found = _connectionList.find(id);
        if (found == _connectionList.end()) continue;
        Connection& connection = *found->second;
        switch (connection.phase) {
            case Phase::Reading: Answer(connection, ErrorReply(408)); break;
            // The worker is not interrupted; its reply arrives later and TakeCompletions discards
            // it.
            case Phase::Processing: Answer(connection, ErrorReply(503)); break;
            case Phase::Writing:
            // The reply was already sent or could not be sent in time, so no error reply can
            // follow it.
            case Phase::Lingering: Finish(connection); break;
        }
    }
}
