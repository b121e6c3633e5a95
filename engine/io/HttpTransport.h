#pragma once
// The seam under HttpClient: the backend that moves a request's bytes, one per target, chosen at
// build time (CurlHttpTransport on the desktop, WebFetchTransport in the browser). HttpClient
// keeps the requests, the settings and the callbacks; a transport starts transfers, moves them
// on without blocking when polled, and fills each request (headers, body, status) before
// calling its Finish. Everything runs on the main thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/HttpRequest.h"

struct HttpTransferOptions {
    std::string contentType;  // POST only
    HttpHeaderList headers;   // extra request headers
    long timeoutMs = 30'000;  // the whole exchange
    long connectTimeoutMs = 10'000;
    size_t maxReplyBytes = 0;  // the body, and the headers counted apart
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Starts the exchange of request. When it cannot start, finishes the request with the
    // reason and returns false.
    virtual bool Start(HttpRequest& request, const HttpTransferOptions& options) = 0;
    // Moves every transfer on without blocking; appends each request whose exchange ended (and
    // whose Finish was called) to finishedList.
    virtual void Poll(std::vector<HttpRequest*>& finishedList) = 0;
    // Stops the transfer of a running request and frees what the transport held for it; its
    // Finish is not called.
    virtual void Stop(HttpRequest& request) = 0;
    // True where the transport keeps the cookies itself and answers never show SET-COOKIE (a
    // browser): the cookies it received go back with later requests on their own.
    virtual bool IsHoldingCookies() const = 0;

    // This build's backend (defined by the backend's file).
    static std::unique_ptr<HttpTransport> Create();
};
