#pragma once
// Binds a cpp-httplib server (port 0: any free port) and serves it on a thread of its own,
// returning once it is serving, so a Stop right away cannot come before the listening loop.
// The bound port, or -1 with the reason in error.
#include <string>
#include <thread>

namespace httplib {
class Server;
}

int ListenInBackground(httplib::Server& server, const std::string& host, int port, std::thread& thread,
                       std::string& error);
