#pragma once
// One analytics event on its way to the document store: the caller's event fields, to which the
// device fields ("uuid", "os", "device_model", "device_name") and "created_at" are appended.
#include <string>

#include <nlohmann/json.hpp>

class AnalyticsRequest {
public:
    explicit AnalyticsRequest(nlohmann::ordered_json fields) : data(std::move(fields)) {}

    // Appends the device fields and the sending time; the document is then complete.
    void AppendDeviceFields(const std::string& createdAt);
    // The document as compact JSON text (UTF-8; invalid bytes replaced).
    std::string GetBody() const;

    nlohmann::ordered_json data;
};
