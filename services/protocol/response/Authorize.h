#pragma once
// The answer to the authorization: takes the session cookie from the "SET-COOKIE" header (the
// first "auth..." part, at most 100 characters) into Cookie; the store is cleared first, so a
// missing cookie leaves no session. Where the HTTP transport keeps cookies itself (the
// browser), no SET-COOKIE shows and the session is the transport's.
#include <string>

#include "services/protocol/Response.h"

namespace ProtocolResponse {
class Authorize : public Response {
public:
    static constexpr size_t kMaxCookieLength = 100;

    std::string GetFullName() const override { return "Protocol.Response.Authorize"; }
    void ProcessResponse(const nlohmann::json* data) override;
    void ProcessWWW(const HttpRequest& www) override;

    // The session cookie out of a "SET-COOKIE" value; empty when it holds no auth part.
    static std::string FindAuthCookie(const std::string& setCookie);

    std::string test;
};
}  // namespace ProtocolResponse
