/*
 * Wraps one IPv4 socket whose descriptor the object owns, with -1 standing for none. Open must
 * succeed before Send, and Receive then gathers what the peer answers. Exchange runs these three
 * on a local object, whose destructor closes the socket on each way out.
 */
#include "RawHttpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

RawHttpConnection& RawHttpConnection::operator=(RawHttpConnection&& other) noexcept {
    if (this != &other) {
        // Closes the descriptor held so far, which would leak once overwritten. The
        // self-assignment test keeps this from closing the one about to be taken.
        Close();
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

bool RawHttpConnection::Open(const std::string& host, int port, const std::string& source) {
    Close();
    sockaddr_in from{};
    from.sin_family = AF_INET;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, source.c_str(), &from.sin_addr) != 1 || inet_pton(AF_INET, host.c_str(), &to.sin_addr) != 1)
        return false;
    _fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_fd < 0) return false;
    // The source port was left at 0, so bind fixes the address and the system picks the port.
    if (bind(_fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        Close();
        return false;
    }
    return true;
}

void RawHttpConnection::Close() {
    if (_fd >= 0) close(_fd);
    _fd = -1;
}

bool RawHttpConnection::Send(const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        // Without MSG_NOSIGNAL, writing to a peer that has closed would raise SIGPIPE and by
        // default end the process.
        const ssize_t count = send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return false;
        sent += static_cast<size_t>(count);
    }
    return true;
}

std::string RawHttpConnection::Receive(const std::string& until, int timeoutMs) {
    std::string received;
    char buffer[4096];
    pollfd entry{_fd, POLLIN, 0};
    // The timeout starts anew with each read, so it bounds a silence and not the whole wait.
    while (_fd >= 0 && poll(&entry, 1, timeoutMs) > 0) {
        const ssize_t count = recv(_fd, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        received.append(buffer, static_cast<size_t>(count));
        // Searches all the bytes so far, since the marker may be split across two reads.
        if (!until.empty() && received.find(until) != std::string::npos) break;
    }
    return received;
}

std::string RawHttpConnection::Exchange(const std::string& host, int port, const std::string& request,
                                        const std::string& source, int timeoutMs) {
    RawHttpConnection connection;
    if (!connection.Open(host, port, source) || !connection.Send(request)) return "";
    return connection.Receive("", timeoutMs);
}

std::string RawHttpConnection::Post(const std::string& path, const std::string& body, const std::string& extraHeaders) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string RawHttpConnection::BodyOf(const std::string& reply) {
    const size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? "" : reply.substr(end + 4);
}
