#include "services/protocol/request/Test.h"

#include "services/protocol/response/Test.h"

namespace ProtocolRequest {
std::unique_ptr<Response> Test::GetResponseInstance() const { return std::make_unique<ProtocolResponse::Test>(); }
}  // namespace ProtocolRequest
