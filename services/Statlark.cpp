#include "services/Statlark.h"

#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpReachability.h"
#include "engine/io/Settings.h"
#include "engine/util/Log.h"
#include "platform/PlatformServices.h"
#include "services/InternetChecker.h"
#include "services/protocol/AnalyticsRequest.h"

QUILLBY_REGISTER_COMPONENT(Statlark)

namespace {
constexpr float kTimeTolerance = 1e-6f;
constexpr size_t kMaxPathNameLength = 64;

// Why a field cannot go into a document; empty when it can.
std::string CheckField(const std::string& name, const nlohmann::ordered_json& value) {
    if (value.is_structured() || value.is_null() || value.is_binary())
        return "field \"" + name + "\" is not a plain value";
    if (value.is_string() && value.get_ref<const std::string&>().size() > Statlark::kMaxTextLength)
        return "field \"" + name + "\" is a text longer than " + std::to_string(Statlark::kMaxTextLength) + " bytes";
    return {};
}
}  // namespace

void Statlark::Awake() { ClaimSharedInstance(); }

void Statlark::Start() { InternetChecker::GetSharedInstance(); }

void Statlark::OnDestroy() { ReleaseSharedInstance(); }

std::string Statlark::GetURL() const {
    std::string url = Settings::GetString(kUrlSetting);
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

bool Statlark::IsPathName(const std::string& name) {
    if (name.empty() || name.size() > kMaxPathNameLength || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

std::string Statlark::FormatCreatedAt(const DateTime& utc) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%d", utc.GetYear(), utc.GetMonth(), utc.GetDay(),
                  utc.GetHour(), utc.GetMinute(), utc.GetSecond(), utc.GetMillisecond());
    return text;
}

void Statlark::Set(const std::string& key, nlohmann::ordered_json data) {
    if (data.is_null()) {
        Log::Error("data is null");
        return;
    }
    const std::string url = GetURL();
    if (url.empty() && !_observer) {
        if (!_isOffLogged)
            Log::Info("STATLARK: no store address set (\"" + std::string(kUrlSetting) + "\"); events are not sent");
        _isOffLogged = true;
        return;
    }
    if (_appKey.Get().empty()) {
        Log::Error("app key is null");
        return;
    }
    if (!data.is_object()) {
        Log::Error("STATLARK: event \"" + Log::Excerpt(key, 64) + "\" not sent: its fields are not an object");
        return;
    }
    if (!IsPathName(key) || !IsPathName(_appKey)) {
        Log::Error("STATLARK: event \"" + Log::Excerpt(key, 64) +
                   "\" not sent: the key or the app key is not a plain name");
        return;
    }
    for (const auto& [name, value] : data.items()) {
        std::string problem = CheckField(name, value);
        if (!problem.empty()) {
            Log::Error("STATLARK: event \"" + key + "\" not sent: " + problem);
            return;
        }
    }
    AnalyticsRequest request(std::move(data));
    request.AppendDeviceFields(FormatCreatedAt(DateTime::UtcNow()));
    if (_observer) _observer(key, request.data);
    if (url.empty()) return;
    HttpRequestPtr www = HttpClient::PostRaw(url + _appKey.Get() + "/" + key + "/", request.GetBody(),
                                             "application/json", {}, {}, kTimeoutSeconds * 2);
    StartSequence(Exchange(std::move(www)));
}

Sequence Statlark::Exchange(HttpRequestPtr www) {
    float elapsed = 0;
    while (!www->IsDone() && elapsed + kTimeTolerance < kTimeoutSeconds) {
        co_await NextFrame();
        elapsed += Time::GetDeltaTime();
    }
    // A time-out is silent, and its transfer goes with it.
    if (!www->IsDone()) {
        www->Cancel();
        co_return;
    }
    // An analytics server that cannot be reached is logged by the HTTP client, once.
    if (!www->IsSuccess() && !HttpReachability::IsUnreached(*www)) Log::Error("STATLARK: " + www->GetError());
}

void Statlark::Report(const std::string& key, nlohmann::ordered_json data) {
    AppEventParameterList parameterList;
    if (data.is_object()) {
        for (const auto& [name, value] : data.items()) {
            if (value.is_boolean()) parameterList.emplace_back(name, std::string(value.get<bool>() ? "true" : "false"));
            else if (value.is_number_integer()) parameterList.emplace_back(name, value.get<int64_t>());
            else if (value.is_number_float()) parameterList.emplace_back(name, value.get<double>());
            else if (value.is_string()) parameterList.emplace_back(name, value.get<std::string>());
        }
    }
    PlatformServices::GetAppEventLog().LogAppEvent(key, parameterList);
    GetSharedInstance().Set(key, std::move(data));
}
