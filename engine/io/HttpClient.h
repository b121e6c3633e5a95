#pragma once
// The HTTP client. Requests start at once and advance only inside Poll, which runs once per
// engine frame (the client adds an engine system for it with its first request; calling Poll by
// hand as well is harmless); Poll never blocks. Completion callbacks run inside Poll, on the main
// thread. The bytes move through this build's HttpTransport: libcurl's multi interface on the
// desktop (names resolve on curl's resolver thread, sockets are non-blocking), the browser's
// fetch on the web (asynchronous; what arrives between frames is handed over in the next Poll).
//     auto request = HttpClient::PostForm(url, {{"request", json}}, {{"X-Key", key}},
//                                         [](HttpRequest& r) { if (r.IsSuccess()) ...; });
#include <cstddef>
#include <memory>
#include <string>

#include "engine/io/HttpRequest.h"

class HttpTransport;

class HttpClient {
public:
    using Callback = HttpRequest::Callback;

    // POST of a raw body with its content type ("application/json").
    static HttpRequestPtr PostRaw(const std::string& url, const std::string& body, const std::string& contentType,
                                  const HttpHeaderList& headers = {}, Callback callback = {}, float timeoutSeconds = 0);
    // POST of form fields, url-encoded (application/x-www-form-urlencoded), with extra headers.
    static HttpRequestPtr PostForm(const std::string& url, const HttpHeaderList& fields,
                                   const HttpHeaderList& headers = {}, Callback callback = {},
                                   float timeoutSeconds = 0);
    static HttpRequestPtr Get(const std::string& url, const HttpHeaderList& headers = {}, Callback callback = {},
                              float timeoutSeconds = 0);

    // Advances every transfer and runs the callbacks of those that finished. Once per frame.
    static void Poll();
    // Cancels every running request without callbacks (tests, app exit).
    static void Reset();
    static size_t GetActiveCount();

    // Whole-exchange time-out used when a request passes 0; 30 s unless set. The connection
    // phase is limited to the same or 10 s, whichever is shorter.
    static void SetDefaultTimeout(float seconds);
    static float GetDefaultTimeout();

    // Most bytes a reply may carry (its body, and its headers counted apart); a transfer that
    // goes beyond is aborted and fails with "reply beyond the N-byte bound". 1 MiB unless set
    // (the app sets it from the setting "HttpMaxReplyBytes").
    static constexpr size_t kDefaultMaxReplyBytes = 1024 * 1024;
    static void SetMaxReplyBytes(size_t bytes);
    static size_t GetMaxReplyBytes();

    // Form encoding of fields: "a=1&b=x%20y".
    static std::string EncodeForm(const HttpHeaderList& fields);

    // True where the transport keeps the cookies itself (the browser): answers never show
    // SET-COOKIE, and the cookies they set go back with later requests on their own.
    static bool IsCookieHeldByTransport();
    // Replaces the transport after cancelling every request (null: this build's own). Tests.
    static void SetTransport(std::unique_ptr<HttpTransport> transport);

    // Internal: HttpRequest::Cancel.
    static void Cancel(HttpRequest& request);
};
