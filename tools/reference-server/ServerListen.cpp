#include "ServerListen.h"

#include <chrono>

#include <httplib.h>

int ListenInBackground(httplib::Server& server, const std::string& host, int port, std::thread& thread,
                       std::string& error) {
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port);
        return -1;
    }
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}
