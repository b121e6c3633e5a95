#include "engine/io/HttpReachability.h"

#include <unordered_set>

#include "engine/io/HttpRequest.h"
#include "engine/util/Log.h"

namespace {
std::unordered_set<std::string>& DownList() {
    static std::unordered_set<std::string> down;
    return down;
}
}  // namespace

std::string HttpReachability::ServerOf(std::string_view url) {
    const size_t scheme = url.find("://");
    const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string_view::npos) hostEnd = url.size();
    std::string_view host = url.substr(hostStart, hostEnd - hostStart);
    if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    return std::string(url.substr(0, hostStart)) + std::string(host);
}

bool HttpReachability::IsUnreached(const HttpRequest& request) {
    return request.IsDone() && !request.IsSuccess() && !request.IsCancelled() && request.GetStatusCode() == 0;
}

void HttpReachability::Note(const HttpRequest& request) {
    if (!request.IsDone() || request.IsCancelled()) return;
    const std::string server = ServerOf(request.GetUrl());
    auto& down = DownList();
    if (IsUnreached(request)) {
        if (down.insert(server).second)
            Log::Info("HTTP: [" + server + "] cannot be reached (" + request.GetError() +
                      "); further failures are not logged until it answers");
    } else if (request.GetStatusCode() != 0 && down.erase(server) > 0) {
        Log::Info("HTTP: [" + server + "] answers again");
    }
}

bool HttpReachability::IsReachable(std::string_view url) { return !DownList().contains(ServerOf(url)); }

void HttpReachability::Reset() { DownList().clear(); }
