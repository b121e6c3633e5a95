#include "ServerAccessLog.h"

#include <chrono>

#include <httplib.h>

namespace {
// A request is routed and answered on one worker thread: its start is kept per thread.
thread_local std::chrono::steady_clock::time_point tRequestStart;
thread_local std::chrono::system_clock::time_point tRequestTime;
}  // namespace

void InstallAccessLog(httplib::Server& server, AccessLog& accessLog) {
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        tRequestStart = std::chrono::steady_clock::now();
        tRequestTime = std::chrono::system_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_logger([&accessLog](const httplib::Request& request, const httplib::Response& response) {
        AccessLog::Record record;
        record.time = tRequestTime;
        record.address = request.remote_addr;
        record.method = request.method;
        record.path = request.path;
        record.status = response.status;
        record.bytesIn = request.body.size();
        record.bytesOut = response.body.size();
        record.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tRequestStart).count();
        accessLog.Write(record);
    });
}
