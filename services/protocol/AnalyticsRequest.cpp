#include "services/protocol/AnalyticsRequest.h"

#include "platform/PlatformServices.h"

void AnalyticsRequest::AppendDeviceFields(const std::string& createdAt) {
    const IDeviceInfo& device = PlatformServices::GetDeviceInfo();
    data["uuid"] = device.GetDeviceUniqueIdentifier();
    data["os"] = device.GetOperatingSystem();
    data["device_model"] = device.GetDeviceModel();
    data["device_name"] = device.GetDeviceName();
    data["created_at"] = createdAt;
}

std::string AnalyticsRequest::GetBody() const {
    return data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
