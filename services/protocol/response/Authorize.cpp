#include "services/protocol/response/Authorize.h"

#include <algorithm>
#include <cctype>

#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "engine/util/Log.h"
#include "services/Cookie.h"

namespace ProtocolResponse {
void Authorize::ProcessResponse(const nlohmann::json* data) {
    if (!data) return;
    auto found = data->find("test");
    if (found != data->end() && found->is_string()) test = found->get<std::string>();
}

std::string Authorize::FindAuthCookie(const std::string& setCookie) {
    size_t start = 0;
    while (start <= setCookie.size()) {
        size_t end = setCookie.find(';', start);
        if (end == std::string::npos) end = setCookie.size();
        std::string part = setCookie.substr(start, end - start);
        if (part.size() >= 4) {
            std::string head = part.substr(0, 4);
            std::transform(head.begin(), head.end(), head.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (head == "auth") return part.substr(0, kMaxCookieLength);
        }
        start = end + 1;
    }
    return {};
}

void Authorize::ProcessWWW(const HttpRequest& www) {
    Cookie& cookie = Cookie::GetSharedInstance();
    cookie.ClearCookie();
    const auto& headers = www.GetResponseHeaders();
    auto found = headers.find("SET-COOKIE");
    if (found == headers.end()) {
        // Where the transport keeps cookies itself (a browser), the answer's cookie never shows:
        // the session is the transport's, and later messages carry it without our header.
        if (HttpClient::IsCookieHeldByTransport()) return;
        Log::Error("don't recevied cookie");
        return;
    }
    std::string value = FindAuthCookie(found->second);
    if (!value.empty()) cookie.SetCookie(value);
}
}  // namespace ProtocolResponse
