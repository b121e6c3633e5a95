#pragma once
// Base of the web protocol's answers: the result code (0 success, the server's error code, or
// -1 for a transport or format failure with its text in message) and what a message makes of
// the answer's "data" object and of the raw HTTP answer.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class HttpRequest;

class Response {
public:
    virtual ~Response() = default;

    virtual std::string GetFullName() const { return "Protocol.Response"; }
    // The answer's "data" on success; null when "data" was not an object.
    virtual void ProcessResponse(const nlohmann::json* /*data*/) {}
    // The raw HTTP answer (headers), before the code is read.
    virtual void ProcessWWW(const HttpRequest& /*www*/) {}

    int32_t code = 0;
    std::string message;
};
