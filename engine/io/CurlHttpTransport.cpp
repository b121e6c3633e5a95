#include "engine/io/CurlHttpTransport.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>

std::unique_ptr<HttpTransport> HttpTransport::Create() { return std::make_unique<CurlHttpTransport>(); }

// What curl needs kept for one transfer.
struct CurlHttpTransport::Transfer {
    HttpRequest* request = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    bool isHidingCookies = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {
// Returning less than was handed in aborts the transfer (a reply beyond the bound).
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    return static_cast<HttpRequest*>(user)->AppendResponse(data, size * count) ? size * count : 0;
}

template <class Transfer>
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    if (!transfer->request->CountHeaderBytes(size * count)) return 0;
    // A browser never shows page code the cookies it keeps.
    if (transfer->isHidingCookies && size * count >= 11 && strncasecmp(data, "set-cookie:", 11) == 0)
        return size * count;
    if (size * count > 0) transfer->request->AddHeaderLine(data, size * count);
    return size * count;
}
}  // namespace

CurlHttpTransport::CurlHttpTransport(bool isHoldingCookies) : _isHoldingCookies(isHoldingCookies) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    if (_isHoldingCookies) {
        CURLSH* share = curl_share_init();
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        _share = share;
    }
}

CurlHttpTransport::~CurlHttpTransport() {
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
    if (_share) curl_share_cleanup(static_cast<CURLSH*>(_share));
}

void CurlHttpTransport::Release(HttpRequest& request) {
    auto* transfer = static_cast<Transfer*>(request._transfer);
    if (!transfer) return;
    if (transfer->easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    curl_slist_free_all(transfer->headerList);
    delete transfer;
    request._transfer = nullptr;
}

void CurlHttpTransport::Stop(HttpRequest& request) { Release(request); }

bool CurlHttpTransport::Start(HttpRequest& request, const HttpTransferOptions& options) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        request.Finish(curl_easy_strerror(CURLE_FAILED_INIT), 0);
        return false;
    }
    auto* transfer = new Transfer();
    transfer->request = &request;
    transfer->easy = easy;
    transfer->isHidingCookies = _isHoldingCookies;
    request._transfer = transfer;
    curl_easy_setopt(easy, CURLOPT_URL, request.GetUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader<Transfer>);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // A declared length beyond the bound ends the transfer before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quillby/" QUILLBY_VERSION);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    if (_share) {
        // The empty file name turns on the cookie engine without reading any file.
        curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(_share));
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    }

    curl_slist* list = nullptr;
    for (auto& [name, value] : options.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    if (request.GetMethod() == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request._body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request._body.size()));
        list = curl_slist_append(list, ("Content-Type: " + options.contentType).c_str());
        // No "Expect: 100-continue" round trip for large bodies.
        list = curl_slist_append(list, "Expect:");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    transfer->headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(_multi), easy);
    if (added != CURLM_OK) {
        Release(request);
        request.Finish(std::string(curl_easy_strerror(CURLE_FAILED_INIT)) + ": " + curl_multi_strerror(added), 0);
        return false;
    }
    return true;
}

void CurlHttpTransport::Poll(std::vector<HttpRequest*>& finishedList) {
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        if (!request || !request->_transfer) continue;
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        const CURLcode code = message->data.result;
        std::string error;
        if (code == CURLE_FILESIZE_EXCEEDED) {
            request->MarkOverBound();
        } else if (code != CURLE_OK) {
            error = curl_easy_strerror(code);
            const char* detail = static_cast<Transfer*>(request->_transfer)->errorBuffer;
            if (detail[0]) error += std::string(": ") + detail;
        }
        Release(*request);
        request->Finish(error, status);
        finishedList.push_back(request);
    }
}
