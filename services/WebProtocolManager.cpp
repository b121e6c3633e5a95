#include "services/WebProtocolManager.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/HttpClient.h"
#include "engine/util/JsonDepth.h"
#include "engine/util/Log.h"
#include "services/Cookie.h"
#include "services/Encoder.h"
#include "services/protocol/Request.h"
#include "services/protocol/Response.h"

QUILLBY_REGISTER_COMPONENT(WebProtocolManager)

namespace {
// Waits are compared against accumulated float frame time.
constexpr float kTimeTolerance = 1e-6f;
}  // namespace

WebProtocolManager& WebProtocolManager::Create() {
    GameObject* object = GameObject::Create(kTypeName);
    GameObject::DontDestroyOnLoad(object);
    return *object->AddComponent<WebProtocolManager>();
}

std::string WebProtocolManager::GetApiName(const std::string& fullName) {
    std::string name = fullName.substr(fullName.rfind('.') == std::string::npos ? 0 : fullName.rfind('.') + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t v = name.rfind('v');
    if (v != std::string::npos && v > 0 && v + 1 < name.size() &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(v) + 1, name.end(),
                    [](unsigned char c) { return std::isdigit(c) != 0; }))
        name.erase(v);
    return name;
}

void WebProtocolManager::OnDestroy() {
    // An exchange cut short (the app ends) takes its transfer with it.
    if (_www.Get() && !_www.Get()->IsDone()) _www.Get()->Cancel();
}

void WebProtocolManager::Remove() {
    if (_isRemoved) return;
    _isRemoved = true;
    GameObject::Destroy(GetGameObject());
}

bool WebProtocolManager::SendRequest(std::shared_ptr<Request> request, ResponseDelegate callback) {
    if (_hostname.Get().empty()) {
        Log::Error("[[SendRequest]] no host name set");
        Remove();
        return false;
    }
    return SendRequest(_hostname.Get(), std::move(request), std::move(callback));
}

bool WebProtocolManager::SendRequest(const std::string& hostname, std::shared_ptr<Request> request,
                                     ResponseDelegate callback) {
    _hostname = hostname;
    _request = request;
    _responseDelegate = std::move(callback);
    std::optional<nlohmann::ordered_json> data = request ? request->GetRequestData() : std::nullopt;
    if (!data || !data->is_object()) {
        Remove();
        return false;
    }
    (*data)["api"] = GetApiName(request->GetFullName());
    std::string text = data->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (_isEncrypt) text = Encoder::AES_encrypt(text);
    HttpHeaderList headers;
    for (const auto& [name, value] : Cookie::GetSharedInstance().GetCookie()) headers.emplace_back(name, value);
    // The client's own limit stays above the exchange's, which ends the transfer itself.
    _www = HttpClient::PostForm(hostname, {{"request", text}}, headers, {}, _timeout.Get() * 2);
    StartSequence(Exchange(_www.Get()));
    return true;
}

Sequence WebProtocolManager::Exchange(HttpRequestPtr www) {
    float elapsed = 0;
    while (!www->IsDone() && elapsed + kTimeTolerance < _timeout.Get()) {
        co_await NextFrame();
        elapsed += Time::GetDeltaTime();
    }
    // Past the time-out the transfer is abandoned: cancelled, so it cannot answer later.
    if (!www->IsDone()) www->Cancel();
    std::unique_ptr<Response> response = PreprocessResponse(www);
    _www = HttpRequestPtr{};
    ResponseDelegate callback = std::move(_responseDelegate.Get());
    if (callback) callback(*response);
    else Log::Error("response delegate is null");
    Remove();
}

std::unique_ptr<Response> WebProtocolManager::PreprocessResponse(const HttpRequestPtr& www) {
    std::unique_ptr<Response> response = _request.Get()->GetResponseInstance();
    if (!www->IsSuccess()) {
        response->code = -1;
        response->message = www->IsCancelled() || www->GetError().empty() ? "request time out" : www->GetError();
        return response;
    }
    std::string text = www->GetResponseText();
    if (_isEncrypt) text = Encoder::AES_decrypt(text);
    Log::Info("[[ProcessResponse]] ( " + response->GetFullName() + " ) received! : " + Log::Excerpt(text));
    // A reply nested past the bound is refused while it is read: the copies and dumps below recurse.
    nlohmann::json envelope = JsonDepth::Parse(text);
    if (envelope.is_discarded() || !envelope.is_object() || !envelope.contains("code") || !envelope.contains("data") ||
        !envelope["code"].is_number_integer() || envelope["code"].get<int64_t>() < INT32_MIN ||
        envelope["code"].get<int64_t>() > INT32_MAX) {
        response->code = -1;
        response->message = "invalid response data";
        return response;
    }
    if (_request.Get()->isReceivedCookie) response->ProcessWWW(*www);
    response->code = static_cast<int32_t>(envelope["code"].get<int64_t>());
    const nlohmann::json& data = envelope["data"];
    if (response->code == 0) {
        response->ProcessResponse(data.is_object() ? &data : nullptr);
    } else {
        const std::string dataText = data.is_string()
                                         ? data.get<std::string>()
                                         : data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        Log::Info("[[ProcessResponse]] protocol error message : " + Log::Excerpt(dataText));
    }
    return response;
}
