#include "engine/io/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/io/HttpReachability.h"
#include "engine/io/HttpTransport.h"
#include "engine/util/Log.h"

namespace {
// Polls the client in each engine frame, after input and before the components' Update, and
// cancels what is still open when the engine is reset.
struct HttpPollSystem : EngineSystem {
    void OnPreUpdate() override { HttpClient::Poll(); }
    void OnEngineResetDone() override { HttpClient::Reset(); }
};

struct ClientState {
    std::unique_ptr<HttpTransport> transport = HttpTransport::Create();
    std::vector<HttpRequestPtr> activeList;
    std::vector<HttpRequestPtr> finishedList;  // reused every Poll
    std::vector<HttpRequest*> endedList;       // reused every Poll
    float defaultTimeout = 30.0f;
    size_t maxReplyBytes = HttpClient::kDefaultMaxReplyBytes;
    bool isPolling = false;
    HttpPollSystem* pollSystem = nullptr;

    ~ClientState() {
        for (auto& request : activeList) Release(*request);
        activeList.clear();
    }

    void Release(HttpRequest& request) {
        if (request._transfer) transport->Stop(request);
        request._transfer = nullptr;
        request._isActive = false;
    }
};

ClientState& State() {
    static ClientState state;
    return state;
}

// The URL without its query, for log lines (queries may carry keys).
std::string LoggableUrl(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

HttpRequestPtr Start(HttpRequest::Method method, const std::string& url, std::string body,
                     const std::string& contentType, const HttpHeaderList& headers, HttpClient::Callback callback,
                     float timeoutSeconds) {
    auto& state = State();
    auto request = std::make_shared<HttpRequest>(method, url);
    request->_callback = std::move(callback);
    request->_body = std::move(body);
    request->_maxResponseBytes = state.maxReplyBytes;

    HttpTransferOptions options;
    options.contentType = contentType;
    options.headers = headers;
    float timeout = timeoutSeconds > 0 ? timeoutSeconds : state.defaultTimeout;
    options.timeoutMs = std::max(1L, static_cast<long>(timeout * 1000.0f));
    options.connectTimeoutMs = std::min(options.timeoutMs, 10'000L);
    options.maxReplyBytes = state.maxReplyBytes;
    if (!state.pollSystem) {
        // Never deleted: the engine keeps the pointer to the end.
        state.pollSystem = new HttpPollSystem();
        Engine::GetSharedInstance().AddSystem(state.pollSystem, -100);
    }
    if (!state.transport->Start(*request, options)) {
        // Finished by the transport with its reason; no callback, as before any transfer ran.
        request->_transfer = nullptr;
        Log::Error("HTTP: [" + LoggableUrl(url) + "] " + request->GetError());
        return request;
    }
    request->_isActive = true;
    state.activeList.push_back(request);
    return request;
}
}  // namespace

HttpRequestPtr HttpClient::PostRaw(const std::string& url, const std::string& body, const std::string& contentType,
                                   const HttpHeaderList& headers, Callback callback, float timeoutSeconds) {
    return Start(HttpRequest::Method::Post, url, body, contentType, headers, std::move(callback), timeoutSeconds);
}

HttpRequestPtr HttpClient::PostForm(const std::string& url, const HttpHeaderList& fields, const HttpHeaderList& headers,
                                    Callback callback, float timeoutSeconds) {
    return Start(HttpRequest::Method::Post, url, EncodeForm(fields), "application/x-www-form-urlencoded", headers,
                 std::move(callback), timeoutSeconds);
}

HttpRequestPtr HttpClient::Get(const std::string& url, const HttpHeaderList& headers, Callback callback,
                               float timeoutSeconds) {
    return Start(HttpRequest::Method::Get, url, {}, {}, headers, std::move(callback), timeoutSeconds);
}

std::string HttpClient::EncodeForm(const HttpHeaderList& fields) {
    auto escape = [](const std::string& text) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        out.reserve(text.size());
        // Works on bytes, so a multi-byte UTF-8 character becomes several escapes. An ampersand is
        // 0x26: the high half gives 2 and the low half 6, hence %26. The unsigned type keeps bytes
        // above 127 from turning into negative table indexes.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                out.push_back(static_cast<char>(c));
            } else {
                out.push_back('%');
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0x0f]);
            }
        }
        return out;
    };
    std::string form;
    for (auto& [name, value] : fields) {
        if (!form.empty()) form.push_back('&');
        form += escape(name) + "=" + escape(value);
    }
    return form;
}

void HttpClient::Poll() {
    auto& state = State();
    if (state.activeList.empty() || state.isPolling) return;
    state.isPolling = true;
    state.endedList.clear();
    state.transport->Poll(state.endedList);

    std::vector<HttpRequestPtr> finished;
    finished.swap(state.finishedList);
    for (HttpRequest* raw : state.endedList) {
        auto it = std::find_if(state.activeList.begin(), state.activeList.end(),
                               [raw](const HttpRequestPtr& r) { return r.get() == raw; });
        if (it == state.activeList.end()) continue;
        HttpRequestPtr request = *it;
        state.activeList.erase(it);
        request->_isActive = false;
        // A server that gave no reply is logged when it goes down and when it is back; replies
        // that are failures are logged one by one.
        HttpReachability::Note(*request);
        if (!request->IsSuccess() && !HttpReachability::IsUnreached(*request))
            Log::Info("HTTP: [" + LoggableUrl(request->GetUrl()) + "] " + request->GetError());
        finished.push_back(std::move(request));
    }
    state.endedList.clear();
    state.isPolling = false;

    // Callbacks last: they may start, cancel or reset requests.
    for (auto& request : finished) {
        if (request->_callback) {
            auto callback = std::move(request->_callback);
            request->_callback = nullptr;
            callback(*request);
        }
    }
    finished.clear();
    state.finishedList.swap(finished);
}

void HttpClient::Cancel(HttpRequest& request) {
    auto& state = State();
    auto it = std::find_if(state.activeList.begin(), state.activeList.end(),
                           [&request](const HttpRequestPtr& r) { return r.get() == &request; });
    HttpRequestPtr keep;  // the request may be owned only by the list
    if (it != state.activeList.end()) {
        keep = *it;
        state.activeList.erase(it);
    }
    state.Release(request);
    // Dropping the callback also frees what it captured, which breaks an ownership cycle if it
    // held this request.
    request._callback = nullptr;
    request.MarkCancelled();
}

void HttpClient::Reset() {
    auto& state = State();
    auto list = std::move(state.activeList);
    state.activeList.clear();
    for (auto& request : list) {
        state.Release(*request);
        request->_callback = nullptr;
        request->MarkCancelled();
    }
    HttpReachability::Reset();
}

size_t HttpClient::GetActiveCount() { return State().activeList.size(); }

bool HttpClient::IsCookieHeldByTransport() { return State().transport->IsHoldingCookies(); }

void HttpClient::SetTransport(std::unique_ptr<HttpTransport> transport) {
    Reset();
    State().transport = transport ? std::move(transport) : HttpTransport::Create();
}

// Zero restores the 1 MiB default instead of refusing every reply.
void HttpClient::SetMaxReplyBytes(size_t bytes) { State().maxReplyBytes = bytes > 0 ? bytes : kDefaultMaxReplyBytes; }

size_t HttpClient::GetMaxReplyBytes() { return State().maxReplyBytes; }

void HttpClient::SetDefaultTimeout(float seconds) { State().defaultTimeout = seconds > 0 ? seconds : 30.0f; }

float HttpClient::GetDefaultTimeout() { return State().defaultTimeout; }
