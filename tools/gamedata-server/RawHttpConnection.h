#pragma once
// A plain blocking TCP connection to a server on this machine, from a chosen loopback source
// address (all of 127.0.0.0/8 is local on Linux), for tests and the attack tool that need to
// send exact bytes, send them slowly, or look like many different clients.
#include <string>

class RawHttpConnection {
public:
    RawHttpConnection() = default;
    ~RawHttpConnection() { Close(); }
    RawHttpConnection(RawHttpConnection&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    RawHttpConnection& operator=(RawHttpConnection&& other) noexcept;
    RawHttpConnection(const RawHttpConnection&) = delete;
    RawHttpConnection& operator=(const RawHttpConnection&) = delete;

    // Connects from source (an IPv4 address; port chosen by the system) to host:port; false on
    // failure. host is an IPv4 address.
    bool Open(const std::string& host, int port, const std::string& source = "127.0.0.1");
    bool IsOpen() const { return _fd >= 0; }
    int GetFd() const { return _fd; }
    void Close();
    // Sends all bytes; false when the connection failed.
    bool Send(const std::string& bytes);
    // What arrives until the server closes, `until` has been read, or timeoutMs pass without a
    // byte.
    std::string Receive(const std::string& until = "", int timeoutMs = 5000);

    // One whole exchange on a fresh connection: the reply bytes, "" when none came.
    static std::string Exchange(const std::string& host, int port, const std::string& request,
                                const std::string& source = "127.0.0.1", int timeoutMs = 5000);
    // A POST of body to path with its Content-Length.
    static std::string Post(const std::string& path, const std::string& body, const std::string& extraHeaders = "");
    // The body of reply bytes ("" without one).
    static std::string BodyOf(const std::string& reply);

private:
    int _fd = -1;
};
