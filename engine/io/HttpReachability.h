#pragma once
// Which servers answer. A server that cannot be reached (no reply at all: refused, unresolved,
// timed out before a status line) is logged once when it goes down and once when it answers
// again, however many requests fail in between, so that a game without network writes two
// lines, not one per attempt. Servers are told apart by scheme, host and port.
#include <string>
#include <string_view>

class HttpRequest;

class HttpReachability {
public:
    // A finished request (the HTTP client reports every one). Cancelled requests say nothing.
    static void Note(const HttpRequest& request);
    // No reply came: the server was not reached (its outage is logged here, not by the caller).
    static bool IsUnreached(const HttpRequest& request);
    // The last finished exchange with the URL's server reached it (true before any).
    static bool IsReachable(std::string_view url);
    static void Reset();  // forgets every server (tests, engine reset)

    // "http://host:port" of a URL, without path, query or credentials.
    static std::string ServerOf(std::string_view url);
};
