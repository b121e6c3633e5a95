#pragma once
// HTTP in the browser through emscripten's fetch (an XMLHttpRequest per request, asynchronous:
// nothing waits). The browser's events arrive between frames and are only noted; Poll hands the
// ended exchanges over, so callbacks still run inside HttpClient::Poll on the main thread.
// Requests go with credentials (the page's cookies for the server), and the browser keeps the
// cookies the answers set: page code never sees SET-COOKIE. The whole-exchange time-out is the
// request's own; the connection time-out ends a request whose answer has not begun in time; the
// reply bound is checked as bytes arrive (the declared length first) and on the headers.
#include "engine/io/HttpTransport.h"

class WebFetchTransport : public HttpTransport {
public:
    WebFetchTransport() = default;
    ~WebFetchTransport() override;
    WebFetchTransport(const WebFetchTransport&) = delete;
    WebFetchTransport& operator=(const WebFetchTransport&) = delete;

    bool Start(HttpRequest& request, const HttpTransferOptions& options) override;
    void Poll(std::vector<HttpRequest*>& finishedList) override;
    void Stop(HttpRequest& request) override;
    bool IsHoldingCookies() const override { return true; }

    struct Transfer;

private:
    void Release(Transfer* transfer);

    std::vector<Transfer*> _transferList;
};
