#include "engine/io/WebFetchTransport.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

std::unique_ptr<HttpTransport> HttpTransport::Create() { return std::make_unique<WebFetchTransport>(); }

// emscripten_fetch_close frees a running fetch without stopping its XMLHttpRequest, which would
// later write into the freed fetch: the request is aborted first (abort() fires no error event).
EM_JS(void, quillby_fetch_abort, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) xhr.abort();
});

namespace {
enum class Stage { Running, Answered, Failed, Aborted };
}

struct WebFetchTransport::Transfer {
    HttpRequest* request = nullptr;
    emscripten_fetch_t* fetch = nullptr;
    std::vector<std::string> headerText;      // name, value, ...
    std::vector<const char*> headerPointers;  // what emscripten_fetch reads, null-terminated
    double startMs = 0;
    long timeoutMs = 0;
    long connectTimeoutMs = 0;
    size_t maxReplyBytes = 0;
    Stage stage = Stage::Running;
    std::string error;  // for Failed and Aborted
};

namespace {
using Transfer = WebFetchTransport::Transfer;

// Headers that page code may not set (the browser refuses them, with a console warning each).
bool IsForbiddenHeader(const std::string& name) {
    for (const char* forbidden :
         {"cookie", "user-agent", "expect", "content-length", "host", "connection", "accept-encoding"})
        if (strcasecmp(name.c_str(), forbidden) == 0) return true;
    return false;
}

std::string BoundError(const Transfer& transfer) {
    return "reply beyond the " + std::to_string(transfer.maxReplyBytes) + "-byte bound";
}

void Abort(Transfer& transfer, std::string error, bool isOverBound) {
    if (transfer.stage != Stage::Running) return;
    transfer.stage = Stage::Aborted;
    transfer.error = std::move(error);
    if (isOverBound) transfer.request->MarkOverBound();
    quillby_fetch_abort(transfer.fetch->id);
}

void OnSuccess(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer->stage == Stage::Running) transfer->stage = Stage::Answered;
}

void OnError(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer->stage != Stage::Running) return;
    if (fetch->status >= 100 && fetch->status != 0xffff) {
        transfer->stage = Stage::Answered;  // an error status: the answer still counts, as with curl
        return;
    }
    transfer->stage = Stage::Failed;
    // The browser tells a time-out from a refused or blocked request only by when it came.
    if (emscripten_get_now() - transfer->startMs >= 0.95 * static_cast<double>(transfer->timeoutMs)) {
        transfer->error = "Timeout was reached: no answer within " + std::to_string(transfer->timeoutMs) + " ms";
    } else {
        transfer->error =
            "Couldn't connect to server: the browser refused or could not make the request "
            "(network, or the server's CORS answer)";
    }
}

void OnProgress(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    // The declared length when there is one, else what has come so far.
    if (fetch->totalBytes > transfer->maxReplyBytes || fetch->dataOffset > transfer->maxReplyBytes)
        Abort(*transfer, BoundError(*transfer), true);
}

void OnReadyStateChange(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (fetch->readyState >= 2 && transfer->stage == Stage::Running &&
        emscripten_fetch_get_response_headers_length(fetch) > transfer->maxReplyBytes)
        Abort(*transfer, BoundError(*transfer), true);
}

// Hands the answer's headers and body to the request; false (the request marked) when they
// break the bound.
bool TakeAnswer(Transfer& transfer) {
    HttpRequest& request = *transfer.request;
    emscripten_fetch_t* fetch = transfer.fetch;
    const size_t headerLength = emscripten_fetch_get_response_headers_length(fetch);
    if (headerLength > 0) {
        std::string headers(headerLength, '\0');
        emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
        headers.resize(std::strlen(headers.c_str()));
        if (!request.CountHeaderBytes(headers.size())) return false;
        size_t start = 0;
        while (start < headers.size()) {
            size_t end = headers.find('\n', start);
            if (end == std::string::npos) end = headers.size();
            if (end > start) request.AddHeaderLine(headers.data() + start, end - start);
            start = end + 1;
        }
    }
    if (fetch->numBytes > 0 && !request.AppendResponse(fetch->data, static_cast<size_t>(fetch->numBytes))) return false;
    return true;
}
}  // namespace

WebFetchTransport::~WebFetchTransport() {
    for (Transfer* transfer : _transferList) {
        transfer->request->_transfer = nullptr;
        Release(transfer);
    }
    _transferList.clear();
}

void WebFetchTransport::Release(Transfer* transfer) {
    if (transfer->fetch) {
        if (transfer->stage == Stage::Running) Abort(*transfer, "cancelled", false);
        // A fetch closed while running would call its error callback: it ended above.
        transfer->fetch->__attributes.onerror = nullptr;
        emscripten_fetch_close(transfer->fetch);
    }
    delete transfer;
}

bool WebFetchTransport::Start(HttpRequest& request, const HttpTransferOptions& options) {
    auto* transfer = new Transfer();
    transfer->request = &request;
    transfer->timeoutMs = options.timeoutMs;
    transfer->connectTimeoutMs = options.connectTimeoutMs;
    transfer->maxReplyBytes = options.maxReplyBytes;
    for (const auto& [name, value] : options.headers) {
        if (IsForbiddenHeader(name)) continue;
        transfer->headerText.push_back(name);
        transfer->headerText.push_back(value);
    }
    const bool isPost = request.GetMethod() == HttpRequest::Method::Post;
    if (isPost) {
        transfer->headerText.push_back("Content-Type");
        transfer->headerText.push_back(options.contentType);
    }
    for (const std::string& text : transfer->headerText) transfer->headerPointers.push_back(text.c_str());
    transfer->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, isPost ? "POST" : "GET");
    // In memory only, never through the IndexedDB cache.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.userData = transfer;
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnError;
    attr.onprogress = &OnProgress;
    attr.onreadystatechange = &OnReadyStateChange;
    attr.timeoutMSecs = static_cast<unsigned long>(options.timeoutMs);
    attr.withCredentials = EM_TRUE;
    attr.requestHeaders = transfer->headerPointers.data();
    if (isPost) {
        attr.requestData = request._body.data();
        attr.requestDataSize = request._body.size();
    }
    transfer->startMs = emscripten_get_now();
    request._transfer = transfer;
    transfer->fetch = emscripten_fetch(&attr, request.GetUrl().c_str());
    if (!transfer->fetch) {
        request._transfer = nullptr;
        delete transfer;
        request.Finish("Failed initialization: the browser's fetch did not start", 0);
        return false;
    }
    _transferList.push_back(transfer);
    return true;
}

void WebFetchTransport::Poll(std::vector<HttpRequest*>& finishedList) {
    const double now = emscripten_get_now();
    for (size_t i = 0; i < _transferList.size();) {
        Transfer* transfer = _transferList[i];
        // No answer begun within the connection time-out (status and headers arrive together).
        if (transfer->stage == Stage::Running && transfer->fetch->readyState < 2 &&
            now - transfer->startMs > static_cast<double>(transfer->connectTimeoutMs)) {
            Abort(*transfer,
                  "Timeout was reached: no connection within " + std::to_string(transfer->connectTimeoutMs) + " ms",
                  false);
        }
        if (transfer->stage == Stage::Running) {
            ++i;
            continue;
        }
        HttpRequest& request = *transfer->request;
        const bool isAnswered = transfer->stage == Stage::Answered;
        const long status = isAnswered ? transfer->fetch->status : 0;
        // An answer past the bound is marked on the request, which then reports only that.
        if (isAnswered) TakeAnswer(*transfer);
        const std::string error = transfer->error;
        _transferList.erase(_transferList.begin() + static_cast<std::ptrdiff_t>(i));
        request._transfer = nullptr;
        Release(transfer);
        request.Finish(error, status);
        finishedList.push_back(&request);
    }
}

void WebFetchTransport::Stop(HttpRequest& request) {
    auto* transfer = static_cast<Transfer*>(request._transfer);
    if (!transfer) return;
    std::erase(_transferList, transfer);
    request._transfer = nullptr;
    Release(transfer);
}
