#pragma once
// One exchange of the web protocol: the message's JSON object (with its API name as "api"),
// optionally AES-encrypted, is posted as the form field "request" with the session cookie;
// the answer's envelope {"code", "data"} is read into the message's response, which goes to
// the callback. Each manager lives on an object "WebProtocolManager" of its own, kept across
// scene loads, from Create() to the end of its one exchange. An answer that has not come
// after 5 s of frame time is a failure ("request time out") and its transfer is cancelled, so
// no abandoned transfer keeps running or answers late.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/io/HttpRequest.h"

class Request;
class Response;

class WebProtocolManager : public Component {
    QUILLBY_COMPONENT(WebProtocolManager)
public:
    using ResponseDelegate = std::function<void(Response&)>;
    static constexpr float kTimeoutSeconds = 5.0f;

    // A new manager on an object of its own.
    static WebProtocolManager& Create();
    // The API name from a request's full class name: lower case, after the last "."; a version
    // suffix ("v" and digits, as in "AuthorizeV2") is cut.
    static std::string GetApiName(const std::string& fullName);

    void OnDestroy() override;

    void SetHostname(const std::string& hostname) { _hostname = hostname; }
    // Sends to the stored host name; false when there is none.
    bool SendRequest(std::shared_ptr<Request> request, ResponseDelegate callback);
    // Sends to hostname; false (and the manager removed) when the request yields no object.
    bool SendRequest(const std::string& hostname, std::shared_ptr<Request> request, ResponseDelegate callback);

    // Encryption of the request and response texts; off unless a caller turns it on.
    void SetIsEncrypt(bool isEncrypt) { _isEncrypt = isEncrypt; }
    bool GetIsEncrypt() const { return _isEncrypt; }

private:
    Sequence Exchange(HttpRequestPtr www);
    std::unique_ptr<Response> PreprocessResponse(const HttpRequestPtr& www);
    void Remove();

    InstanceState<ResponseDelegate> _responseDelegate{};
    InstanceState<std::shared_ptr<Request>> _request{};
    InstanceState<bool> _isEncrypt{false};
    InstanceState<std::string> _hostname{};
    InstanceState<float> _timeout{kTimeoutSeconds};
    InstanceState<HttpRequestPtr> _www{};
    InstanceState<bool> _isRemoved{false};
};
