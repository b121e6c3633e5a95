// STAND-IN for the web build until HTTP goes through emscripten's fetch: every request fails
// at the next poll with one log line, as an unreachable server would, so the game's offline
// paths run. HttpRequest's buffers and header parsing are not needed without a transfer.
#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/io/HttpClient.h"
#include "engine/util/Log.h"

namespace {
constexpr const char* kNoHttp = "HTTP is not available in this web build yet";

struct HttpPollSystem : EngineSystem {
    void OnPreUpdate() override { HttpClient::Poll(); }
};

struct ClientState {
    std::vector<HttpRequestPtr> activeList;
    float defaultTimeout = 30.0f;
    size_t maxReplyBytes = HttpClient::kDefaultMaxReplyBytes;
    HttpPollSystem* pollSystem = nullptr;
};

ClientState& State() {
    static ClientState state;
    return state;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

HttpRequestPtr Start(HttpRequest::Method method, const std::string& url, HttpClient::Callback callback) {
    auto request = std::make_shared<HttpRequest>(method, url);
    request->_callback = std::move(callback);
    request->_isActive = true;
    ClientState& state = State();
    state.activeList.push_back(request);
    if (!state.pollSystem) {
        // Never deleted: the engine keeps the pointer to the end.
        state.pollSystem = new HttpPollSystem();
        Engine::Get().AddSystem(state.pollSystem, -100);
    }
    return request;
}
}  // namespace

HttpRequest::HttpRequest(Method method, std::string url) : _method(method), _url(std::move(url)) {}
HttpRequest::~HttpRequest() = default;

std::string HttpRequest::GetResponseHeader(const std::string& name) const {
    auto it = _responseHeaders.find(Upper(name));
    return it == _responseHeaders.end() ? std::string() : it->second;
}

void HttpRequest::Cancel() {
    if (_isDone) return;
    HttpClient::Cancel(*this);
}

void HttpRequest::MarkCancelled() {
    _isDone = true;
    _isSuccess = false;
    _isCancelled = true;
    _error = "cancelled";
}

bool HttpRequest::AppendResponse(const char*, size_t) { return false; }
bool HttpRequest::CountHeaderBytes(size_t) { return false; }
void HttpRequest::AddHeaderLine(const char*, size_t) {}

void HttpRequest::Finish(int, long statusCode) {
    _isDone = true;
    _isSuccess = false;
    _statusCode = statusCode;
    _error = kNoHttp;
}

HttpRequestPtr HttpClient::PostRaw(const std::string& url, const std::string&, const std::string&,
                                   const HttpHeaderList&, Callback callback, float) {
    return Start(HttpRequest::Method::Post, url, std::move(callback));
}

HttpRequestPtr HttpClient::PostForm(const std::string& url, const HttpHeaderList&, const HttpHeaderList&,
                                    Callback callback, float) {
    return Start(HttpRequest::Method::Post, url, std::move(callback));
}

HttpRequestPtr HttpClient::Get(const std::string& url, const HttpHeaderList&, Callback callback, float) {
    return Start(HttpRequest::Method::Get, url, std::move(callback));
}

void HttpClient::Poll() {
    ClientState& state = State();
    if (state.activeList.empty()) return;
    std::vector<HttpRequestPtr> finished;
    finished.swap(state.activeList);
    for (auto& request : finished) {
        request->_isActive = false;
        request->Finish(0, 0);
        Log::Error("HTTP: [" + request->GetUrl() + "] " + request->GetError());
        if (request->_callback) request->_callback(*request);
    }
}

void HttpClient::Reset() {
    for (auto& request : State().activeList) {
        request->_isActive = false;
        request->MarkCancelled();
    }
    State().activeList.clear();
}

size_t HttpClient::GetActiveCount() { return State().activeList.size(); }
void HttpClient::SetDefaultTimeout(float seconds) { State().defaultTimeout = seconds; }
float HttpClient::GetDefaultTimeout() { return State().defaultTimeout; }
void HttpClient::SetMaxReplyBytes(size_t bytes) { State().maxReplyBytes = bytes; }
size_t HttpClient::GetMaxReplyBytes() { return State().maxReplyBytes; }

void HttpClient::Cancel(HttpRequest& request) {
    auto& list = State().activeList;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const HttpRequestPtr& r) { return r.get() == &request; }),
               list.end());
    request._isActive = false;
    request.MarkCancelled();
}

std::string HttpClient::EncodeForm(const HttpHeaderList& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string form;
    for (auto& [name, value] : fields) {
        if (!form.empty()) form.push_back('&');
        for (const std::string* text : {&name, &value}) {
            for (unsigned char c : *text) {
                if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                    form.push_back(static_cast<char>(c));
                } else {
                    form.push_back('%');
                    form.push_back(kHex[c >> 4]);
                    form.push_back(kHex[c & 0x0f]);
                }
            }
            if (text == &name) form.push_back('=');
        }
    }
    return form;
}
