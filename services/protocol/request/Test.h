#pragma once
// A message that sends nothing but its API name ("test"), to try a session.
#include "services/protocol/Request.h"

namespace ProtocolRequest {
class Test : public Request {
public:
    std::string GetFullName() const override { return "Protocol.Request.Test"; }
    std::unique_ptr<Response> GetResponseInstance() const override;
};
}  // namespace ProtocolRequest
