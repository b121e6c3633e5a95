#pragma once
// Base of the web protocol's messages to the server. A message builds the JSON object it sends
// and names the response class that reads the answer. Its full name ("Protocol.Request.Test")
// gives the API name the server dispatches on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class Response;

class Request {
public:
    virtual ~Request() = default;

    // The full class name, its groups separated by ".".
    virtual std::string GetFullName() const = 0;
    // The object to send; a message without one is not sent (base: an empty object).
    virtual std::optional<nlohmann::ordered_json> GetRequestData() const { return nlohmann::ordered_json::object(); }
    virtual std::unique_ptr<Response> GetResponseInstance() const;

    // The response also sees the raw HTTP answer, to take cookies.
    bool isReceivedCookie = true;
    // The message's version; not sent.
    int32_t api_version = 1;
};
