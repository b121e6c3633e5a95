#pragma once
// The session cookie of the web protocol: request headers holding at most the one entry
// "Cookie", set from the answer to the authorization message. Kept in memory only; a new
// app run starts without a session.
#include <map>
#include <string>

#include "engine/core/SharedInstance.h"

class Cookie : public SharedInstance<Cookie, SharedLifetime::Program> {
public:
    using HeaderMap = std::map<std::string, std::string>;
    static constexpr const char* kHeaderName = "Cookie";

    bool IsSetCookie() const { return _headerMap.contains(kHeaderName); }
    void SetCookie(const std::string& value) { _headerMap[kHeaderName] = value; }
    void ClearCookie() { _headerMap.clear(); }
    // The headers to send with every message: empty before a session cookie is known.
    const HeaderMap& GetCookie() const { return _headerMap; }

private:
    HeaderMap _headerMap;
};
