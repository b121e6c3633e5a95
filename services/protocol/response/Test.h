#pragma once
// The answer to the test message: nothing to read.
#include "services/protocol/Response.h"

namespace ProtocolResponse {
class Test : public Response {
public:
    std::string GetFullName() const override { return "Protocol.Response.Test"; }
};
}  // namespace ProtocolResponse
