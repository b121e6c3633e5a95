/*
 * Lets httplib handle a request held in a string by posing as its network stream. Process builds a
 * stream for each call, has httplib read the request from it and write the reply into it, then
 * moves the reply out.
 */
#include "RequestProcessor.h"

namespace {
// Reads the request from memory and collects the reply.
class MemoryStream : public httplib::Stream {
public:
    MemoryStream(const std::string& request, const std::string& address, int port)
        : _request(request), _address(address), _port(port) {}

    bool is_readable() const override { return _position < _request.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        // At the end of the request this gives 0, which a reader takes as a closed connection.
        const size_t count = std::min(size, _request.size() - _position);
        _request.copy(ptr, count, _position);
        _position += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* ptr, size_t size) override {
        _reply.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = _address;
        port = _port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string TakeReply() { return std::move(_reply); }

private:
    // Held by reference, so both strings must outlive the stream.
    const std::string& _request;
    const std::string& _address;
    int _port;
    size_t _position = 0;
    std::string _reply;
};
}  // namespace

std::string RequestProcessor::Process(const std::string& request, const std::string& address, int port) {
    MemoryStream stream(request, address, port);
    bool isClosed = false;
    // The true asks for the connection to be closed after this reply, as a stream carries one
    // request.
    process_request(stream, true, isClosed, nullptr);
    return stream.TakeReply();
}
