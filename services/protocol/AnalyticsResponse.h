#pragma once
// The document store's answer to an analytics event: nothing is read from it.
#include "services/protocol/Response.h"

class AnalyticsResponse : public Response {
public:
    std::string GetFullName() const override { return "Protocol.Response.AnalyticsResponse"; }
};
