#include "data/CloudSave.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/PlayerStatistics.h"
#include "data/RecordSerializer.h"
#include "engine/core/Time.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpReachability.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/util/Base64.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "platform/PlatformServices.h"

namespace {
constexpr const char* kContentType = "application/json";

// A platform user id is outside text: bytes that are not UTF-8 are sent replaced.
std::string Dump(const nlohmann::ordered_json& body) {
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The error of a request that has not finished when the wait is over.
const std::string kTimeoutError = "no answer within 5 s";

// Waits up to CloudSave::kWaitSeconds of game time for the answer; a request still unfinished then
// is cancelled. Sets `failure` to why the request failed, or leaves it empty. Awaited by the
// protocol sequences, whose frames hold `failure`.
Sequence AwaitAnswer(HttpRequestPtr request, std::optional<std::string>& failure) {
    float waitingTime = 0;
    while (!request->IsDone() && waitingTime < CloudSave::kWaitSeconds) {
        waitingTime += Time::GetDeltaTime();
        co_await NextFrame();
    }
    if (!request->IsDone()) {
        request->Cancel();
        failure = kTimeoutError;
    } else if (!request->IsSuccess()) {
        failure = request->GetError();
    }
}
}  // namespace

std::string CloudSave::GetServerUrl() { return Settings::GetString("GameDataServerUrl"); }

std::string CloudSave::GetAppKey() { return Settings::GetString("GameDataAppKey"); }

std::optional<std::string> CloudSave::GetUserName() {
    const PlatformKind platform = PlatformServices::GetDeviceInfo().GetPlatform();
    if (platform == PlatformKind::Android || platform == PlatformKind::IOS) {
        IGameServices& services = PlatformServices::GetGameServices();
        if (!services.IsAuthenticated()) return std::nullopt;
        return services.GetUserId();
    }
    // The desktop's local profile exists whether or not its player signed in.
    std::string userId = PlatformServices::GetGameServices().GetUserId();
    if (userId.empty()) return std::nullopt;
    return userId;
}

std::optional<std::string> CloudSave::GetLegacyUserName() {
    const PlatformKind platform = PlatformServices::GetDeviceInfo().GetPlatform();
    if (platform == PlatformKind::Android || platform == PlatformKind::IOS) return std::nullopt;
    if (Preferences::GetSharedInstance().GetInt(kLegacyRetiredKey, 0) == 1) return std::nullopt;
    std::string deviceId = PlatformServices::GetDeviceInfo().GetDeviceUniqueIdentifier();
    if (deviceId.empty() || deviceId == GetUserName()) return std::nullopt;
    return deviceId;
}

void CloudSave::SetLegacyUserNameRetired() {
    if (!Preferences::GetSharedInstance().SetInt(kLegacyRetiredKey, 1))
        Log::Info("CLOUDSAVE: the earlier record's retirement is not stored; it is retired again on the next start");
}

std::string CloudSave::BuildRequestUrl(const std::string& endpoint) {
    return endpoint + "?dnl=" + std::to_string(DateTime::Now().GetSecond());
}

std::string CloudSave::BuildStoreBody(const std::string& appKey, const std::string& userName,
                                      const std::string& gameData) {
    nlohmann::ordered_json body;
    body["appkey"] = appKey;
    body["username"] = userName;
    body["order"] = 0;
    body["data"] = gameData;
    return Dump(body);
}

std::string CloudSave::BuildFetchBody(const std::string& appKey, const std::string& userName) {
    nlohmann::ordered_json body;
    body["appkey"] = appKey;
    body["username"] = userName;
    body["order"] = 1;
    return Dump(body);
}

std::string CloudSave::RemoveQuotes(const std::string& reply) {
    std::string text = reply;
    std::erase(text, '"');
    return text;
}

Sequence CloudSave::AsyncProtocol(std::string hostname, std::string appKey, std::string userName, std::string gameData,
                                  VoidCallback successCallback, VoidCallback failedCallback) {
    HttpRequestPtr request =
        HttpClient::PostRaw(BuildRequestUrl(hostname), BuildStoreBody(appKey, userName, gameData), kContentType);
    std::optional<std::string> failure;
    co_await AwaitAnswer(request, failure);
    // Past the wait the upload's outcome is unknown: reported as failed, never as saved.
    if (failure) {
        // A server that cannot be reached is logged by the HTTP client, once per outage.
        if (!HttpReachability::IsUnreached(*request)) Log::Error(*failure);
        if (failedCallback) failedCallback();
        co_return;
    }
    Log::Info("Save Success");
    if (successCallback) successCallback();
}

Sequence CloudSave::LoadAsyncProtocol(std::string hostname, std::string appKey, ByteCallback successCallback,
                                      VoidCallback failedCallback, VoidCallback notFoundCallback) {
    std::optional<std::string> userName = GetUserName();
    if (!userName) {
        Log::Info("Load Failed : no signed-in user");
        if (failedCallback) failedCallback();
        co_return;
    }
    HttpRequestPtr request =
        HttpClient::PostRaw(BuildRequestUrl(hostname), BuildFetchBody(appKey, *userName), kContentType);
    std::optional<std::string> failure;
    co_await AwaitAnswer(request, failure);
    // Nothing under the profile's name yet: a desktop record of an earlier version may still be
    // kept under the device's identifier.
    std::optional<std::string> legacyName = GetLegacyUserName();
    if (!failure && legacyName && RemoveQuotes(request->GetResponseText()) == "error") {
        Log::Info("SAVE: no record under the profile's name; looking under the name of an earlier version");
        request = HttpClient::PostRaw(BuildRequestUrl(hostname), BuildFetchBody(appKey, *legacyName), kContentType);
        co_await AwaitAnswer(request, failure);
    }
    // An unfinished reply is not read: the current record stays.
    if (failure) {
        Log::Error("Load Failed : " + *failure);
        if (failedCallback) failedCallback();
        co_return;
    }
    const std::string text = RemoveQuotes(request->GetResponseText());
    Log::Info(Log::Excerpt(text));
    if (text == "error") {
        Log::Info("Not Found Data");
        if (notFoundCallback) notFoundCallback();
        else if (failedCallback) failedCallback();
        co_return;
    }
    if (!successCallback) co_return;
    // Only a readable player record goes on; anything else would replace the record with junk.
    std::optional<std::string> bytes = Base64::Decode(text);
    PlayerStatistics probe;
    std::string error = "not Base64 text";
    if (!bytes || !RecordSerializer::ByteArrayToObject(*bytes, probe, error)) {
        Log::Error("Load Failed : the server's record cannot be read (" + error + ")");
        if (failedCallback) failedCallback();
        co_return;
    }
    successCallback(*bytes);
    Log::Info("Data Load Success");
}
