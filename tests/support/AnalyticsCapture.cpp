#include "tests/support/AnalyticsCapture.h"

#include <algorithm>

#include "services/Statlark.h"

AnalyticsCapture::AnalyticsCapture() {
    Statlark& statlark = Statlark::GetSharedInstance();
    _savedAppKey = statlark.GetAppKey();
    if (_savedAppKey.empty()) statlark.SetAppKey("qlbytest");
    Statlark::SetObserver([this](const std::string& key, const nlohmann::ordered_json& document) {
        nlohmann::ordered_json fields = document;
        for (const char* device : {"uuid", "device_name", "os", "device_model", "created_at"}) fields.erase(device);
        _eventList.push_back(key + " " + fields.dump());
    });
}

AnalyticsCapture::~AnalyticsCapture() {
    Statlark::SetObserver({});
    if (Statlark* statlark = Statlark::_sharedInstance) statlark->SetAppKey(_savedAppKey);
}

size_t AnalyticsCapture::Count(const std::string& event) const {
    return static_cast<size_t>(std::count(_eventList.begin(), _eventList.end(), event));
}
