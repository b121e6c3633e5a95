#include "services/protocol/request/Authorize.h"

#include "platform/PlatformServices.h"
#include "services/protocol/response/Authorize.h"

namespace ProtocolRequest {
std::optional<nlohmann::ordered_json> Authorize::GetRequestData() const {
    const IDeviceInfo& device = PlatformServices::GetDeviceInfo();
    nlohmann::ordered_json data;
    data["unique_id"] = unique_id;
    data["os"] = device.GetOperatingSystem();
    data["device_model"] = device.GetDeviceModel();
    data["device_name"] = device.GetDeviceName();
    return data;
}

std::unique_ptr<Response> Authorize::GetResponseInstance() const {
    return std::make_unique<ProtocolResponse::Authorize>();
}
}  // namespace ProtocolRequest
