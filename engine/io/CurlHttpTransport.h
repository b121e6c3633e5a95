#pragma once
// HTTP on libcurl's multi interface (desktop and phones): transfers advance in Poll through
// curl_multi_perform, which never blocks (names resolve on curl's resolver thread, sockets are
// non-blocking). Answers show every header, SET-COOKIE included, and the caller keeps any session
// cookie itself. Built with isHoldingCookies, it keeps cookies the way a browser does instead (an
// in-memory jar shared by every transfer, SET-COOKIE hidden from the answers), so the browser's
// behaviour can be tried on the desktop.
#include "engine/io/HttpTransport.h"

class CurlHttpTransport : public HttpTransport {
public:
    explicit CurlHttpTransport(bool isHoldingCookies = false);
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    bool Start(HttpRequest& request, const HttpTransferOptions& options) override;
    void Poll(std::vector<HttpRequest*>& finishedList) override;
    void Stop(HttpRequest& request) override;
    bool IsHoldingCookies() const override { return _isHoldingCookies; }

private:
    struct Transfer;
    void Release(HttpRequest& request);

    void* _multi = nullptr;  // CURLM
    void* _share = nullptr;  // CURLSH holding the cookie jar, when holding cookies
    bool _isHoldingCookies = false;
};
