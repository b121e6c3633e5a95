#pragma once
// Writes one access-log line per request of a cpp-httplib server (address, method, path
// without its query, status, bytes, milliseconds); never a body or a header.
#include "AccessLog.h"

namespace httplib {
class Server;
}

void InstallAccessLog(httplib::Server& server, AccessLog& accessLog);
