#include "services/protocol/Request.h"

#include "services/protocol/Response.h"

std::unique_ptr<Response> Request::GetResponseInstance() const { return std::make_unique<Response>(); }
