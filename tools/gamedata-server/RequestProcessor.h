#pragma once
// cpp-httplib's request handling (parsing, routing, error pages, the reply's form) over a
// request already read whole into memory, so no worker ever waits on a client's socket. The
// routes are set on this object as on any httplib::Server; it never listens itself.
#include <string>

#include <httplib.h>

class RequestProcessor : public httplib::Server {
public:
    // The reply bytes to one complete request that came from address:port.
    std::string Process(const std::string& request, const std::string& address, int port);
};
