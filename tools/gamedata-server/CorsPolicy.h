#pragma once
// Cross-origin access for pages served from other origins (the web build of the game). With no
// allowed origin (the default) a server sends no CORS header at all, so native clients see the
// same replies as ever. With a list of exact origins:
//   - a preflight (OPTIONS with Origin and Access-Control-Request-Method) from an allowed origin
//     answers 204 with the methods and request headers the game's clients use, for 10 minutes;
//     from any other origin 403 without CORS headers;
//   - every reply to an allowed origin carries that origin (echoed, never "*") and
//     "Access-Control-Allow-Credentials: true", so a page's credentialed fetch (the protocol's
//     session cookie) is let through;
//   - every reply carries "Vary: Origin", since it depends on the request's origin.
// "*" is refused: a wildcard cannot be combined with credentials.
#include <string>
#include <vector>

namespace httplib {
class Server;
}

class CorsPolicy {
public:
    // Origins separated by commas or spaces ("http://127.0.0.1:8080, https://play.example.org");
    // "" allows none. false with the reason for "*" or anything that is not scheme://host[:port].
    bool SetAllowedOrigins(const std::string& list, std::string& error);
    bool IsEnabled() const { return !_originList.empty(); }
    bool IsAllowed(const std::string& origin) const;
    const std::vector<std::string>& GetAllowedOrigins() const { return _originList; }

    // Answers preflights and adds the headers to every reply of server (its pre- and post-routing
    // handlers). methods: "POST" or "GET, POST"; headers: the request headers pages send beyond
    // the safelisted ones ("Content-Type" for JSON bodies).
    void Install(httplib::Server& server, const std::string& methods, const std::string& headers) const;

private:
    std::vector<std::string> _originList;
};
