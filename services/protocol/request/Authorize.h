#pragma once
// Opens a session: the device's identity; the answer carries the session cookie.
#include <string>

#include "services/protocol/Request.h"

namespace ProtocolRequest {
class Authorize : public Request {
public:
    explicit Authorize(std::string uniqueId) : unique_id(std::move(uniqueId)) {}

    std::string GetFullName() const override { return "Protocol.Request.Authorize"; }
    std::optional<nlohmann::ordered_json> GetRequestData() const override;
    std::unique_ptr<Response> GetResponseInstance() const override;

    std::string unique_id;
};
}  // namespace ProtocolRequest
