#include "CorsPolicy.h"

#include <algorithm>
#include <cctype>

#include <httplib.h>

namespace {
constexpr const char* kMaxAgeSeconds = "600";

// scheme://host[:port] in lower case, with no path, query, user or fragment.
bool IsOrigin(const std::string& text) {
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = text.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    const std::string rest = text.substr(schemeEnd + 3);
    if (rest.empty()) return false;
    for (unsigned char c : rest) {
        const bool isAllowed =
            std::islower(c) || std::isdigit(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!isAllowed) return false;
    }
    return rest.front() != ':' && rest.back() != ':';
}
}  // namespace

bool CorsPolicy::SetAllowedOrigins(const std::string& list, std::string& error) {
    std::vector<std::string> originList;
    size_t position = 0;
    while (position < list.size()) {
        const size_t end = list.find_first_of(", ", position);
        const std::string origin = list.substr(position, end == std::string::npos ? std::string::npos : end - position);
        position = end == std::string::npos ? list.size() : end + 1;
        if (origin.empty()) continue;
        if (origin == "*") {
            error = "an allowed origin of \"*\" cannot carry credentials: list each origin";
            return false;
        }
        std::string lower = origin;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        while (lower.ends_with("/")) lower.pop_back();
        if (!IsOrigin(lower)) {
            error = "not an origin (scheme://host[:port]): \"" + origin + "\"";
            return false;
        }
        if (std::find(originList.begin(), originList.end(), lower) == originList.end()) originList.push_back(lower);
    }
    _originList = std::move(originList);
    return true;
}

bool CorsPolicy::IsAllowed(const std::string& origin) const {
    // Browsers send origins in lower case; an exact comparison keeps "null" and look-alikes out.
    return std::find(_originList.begin(), _originList.end(), origin) != _originList.end();
}

void CorsPolicy::Install(httplib::Server& server, const std::string& methods, const std::string& headers) const {
    if (!IsEnabled()) return;
    const CorsPolicy policy = *this;
    server.set_pre_routing_handler(
        [policy, methods, headers](const httplib::Request& request, httplib::Response& response) {
            if (request.method != "OPTIONS" || !request.has_header("Origin") ||
                !request.has_header("Access-Control-Request-Method"))
                return httplib::Server::HandlerResponse::Unhandled;
            // The post-routing handler adds the origin's own headers.
            response.status = policy.IsAllowed(request.get_header_value("Origin")) ? 204 : 403;
            if (response.status == 204) {
                response.set_header("Access-Control-Allow-Methods", methods);
                response.set_header("Access-Control-Allow-Headers", headers);
                response.set_header("Access-Control-Max-Age", kMaxAgeSeconds);
            }
            return httplib::Server::HandlerResponse::Handled;
        });
    server.set_post_routing_handler([policy](const httplib::Request& request, httplib::Response& response) {
        response.set_header("Vary", "Origin");
        const std::string origin = request.get_header_value("Origin");
        if (origin.empty() || !policy.IsAllowed(origin)) return;
        response.set_header("Access-Control-Allow-Origin", origin);
        response.set_header("Access-Control-Allow-Credentials", "true");
    });
}
