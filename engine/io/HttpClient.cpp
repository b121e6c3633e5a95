#include "engine/io/HttpClient.h"
#include "engine/io/HttpReachability.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/util/Log.h"

namespace {
// Polls the client in each engine frame, after input and before the components' Update.
struct HttpPollSystem : EngineSystem {
    void OnPreUpdate() override { HttpClient::Poll(); }
};

struct ClientState {
    CURLM* multi = nullptr;
    std::vector<HttpRequestPtr> activeList;
    std::vector<HttpRequestPtr> finishedList;  // reused every Poll
    float defaultTimeout = 30.0f;
    size_t maxReplyBytes = HttpClient::kDefaultMaxReplyBytes;
    bool isPolling = false;
    HttpPollSystem* pollSystem = nullptr;

    ClientState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~ClientState() {
        for (auto& request : activeList) Release(*request);
        activeList.clear();
        curl_multi_cleanup(multi);
    }

    void Release(HttpRequest& request) {
        if (request._easy) {
            auto* easy = static_cast<CURL*>(request._easy);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            request._easy = nullptr;
        }
        curl_slist_free_all(static_cast<curl_slist*>(request._headerSlist));
        request._headerSlist = nullptr;
        request._isActive = false;
    }
};

ClientState& State() {
    static ClientState state;
    return state;
}

// Returning less than was handed in aborts the transfer (a reply beyond the bound).
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    return static_cast<HttpRequest*>(user)->AppendResponse(data, size * count) ? size * count : 0;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    if (!request->CountHeaderBytes(size * count)) return 0;
    if (size * count > 0) request->AddHeaderLine(data, size * count);
    return size * count;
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

    CURL* easy = curl_easy_init();
    if (!easy) {
        request->Finish(CURLE_FAILED_INIT, 0);
        return request;
    }
    request->_easy = easy;
    HttpRequest* raw = request.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, raw);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, raw);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, raw->_errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // A declared length beyond the bound ends the transfer before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillby/" QUILLBY_VERSION);
    float timeout = timeoutSeconds > 0 ? timeoutSeconds : state.defaultTimeout;
    long timeoutMs = std::max(1L, static_cast<long>(timeout * 1000.0f));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10'000L));

    curl_slist* list = nullptr;
    for (auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    if (method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, raw->_body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(raw->_body.size()));
        list = curl_slist_append(list, ("Content-Type: " + contentType).c_str());
        // No "Expect: 100-continue" round trip for large bodies.
        list = curl_slist_append(list, "Expect:");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    request->_headerSlist = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    CURLMcode added = curl_multi_add_handle(state.multi, easy);
    if (added != CURLM_OK) {
        state.Release(*request);
        std::snprintf(raw->_errorBuffer, sizeof raw->_errorBuffer, "%s", curl_multi_strerror(added));
        request->Finish(CURLE_FAILED_INIT, 0);
        Log::Error("HTTP: [" + LoggableUrl(url) + "] " + request->GetError());
        return request;
    }
    request->_isActive = true;
    state.activeList.push_back(request);
    if (!state.pollSystem) {
        // Never deleted: the engine keeps the pointer to the end.
        state.pollSystem = new HttpPollSystem();
        Engine::Get().AddSystem(state.pollSystem, -100);
    }
    return request;
}
}  // namespace

HttpRequestPtr HttpClient::PostRaw(const std::string& url, const std::string& body, const std::string& contentType,
                                   const HttpHeaderList& headers, Callback callback, float timeoutSeconds) {
    return Start(HttpRequest::Method::Post, url, body, contentType, headers, std::move(callback), timeoutSeconds);
}

HttpRequestPtr HttpClient::PostForm(const std::string& url, const HttpHeaderList& fields,
                                    const HttpHeaderList& headers, Callback callback, float timeoutSeconds) {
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
    int running = 0;
    curl_multi_perform(state.multi, &running);

    std::vector<HttpRequestPtr> finished;
    finished.swap(state.finishedList);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(state.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        CURLcode code = message->data.result;
        auto it = std::find_if(state.activeList.begin(), state.activeList.end(),
                               [raw](const HttpRequestPtr& r) { return r.get() == raw; });
        if (it == state.activeList.end()) continue;
        HttpRequestPtr request = *it;
        state.activeList.erase(it);
        state.Release(*request);
        request->Finish(code, status);
        // A server that gave no reply is logged when it goes down and when it is back; replies
        // that are failures are logged one by one.
        HttpReachability::Note(*request);
        if (!request->IsSuccess() && !HttpReachability::IsUnreached(*request))
            Log::Info("HTTP: [" + LoggableUrl(request->GetUrl()) + "] " + request->GetError());
        finished.push_back(std::move(request));
    }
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

void HttpClient::SetMaxReplyBytes(size_t bytes) { State().maxReplyBytes = bytes > 0 ? bytes : kDefaultMaxReplyBytes; }

size_t HttpClient::GetMaxReplyBytes() { return State().maxReplyBytes; }

void HttpClient::SetDefaultTimeout(float seconds) { State().defaultTimeout = seconds > 0 ? seconds : 30.0f; }

float HttpClient::GetDefaultTimeout() { return State().defaultTimeout; }
