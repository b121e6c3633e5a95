#pragma once
// One HTTP exchange started by HttpClient. Its state changes only inside HttpClient::Poll, on
// the main thread, so game code may read it at any time without locks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class HttpRequest;
using HttpRequestPtr = std::shared_ptr<HttpRequest>;
using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
public:
    using Callback = std::function<void(HttpRequest&)>;
    enum class Method { Get, Post };

    HttpRequest(Method method, std::string url);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    Method GetMethod() const { return _method; }
    const std::string& GetUrl() const { return _url; }

    // Finished: answered, failed, timed out or cancelled.
    bool IsDone() const { return _isDone; }
    // Answered with a 2xx status. A transfer error or any other status is a failure.
    bool IsSuccess() const { return _isSuccess; }
    bool IsCancelled() const { return _isCancelled; }
    // Empty on success; "HTTP 503" for an error status, "reply beyond the N-byte bound" for a
    // reply cut off at the client's bound, else the transfer's error ("Couldn't connect to
    // server: ...", "Timeout was reached: ...", "cancelled").
    const std::string& GetError() const { return _error; }
    long GetStatusCode() const { return _statusCode; }  // 0 until a status line arrived
    const std::string& GetResponseText() const { return _responseText; }
    // Header names upper-cased ("SET-COOKIE"); a header sent several times has its values
    // joined by ", ". Only the headers of the final response after redirects.
    const std::map<std::string, std::string>& GetResponseHeaders() const { return _responseHeaders; }
    // Every header line in order, names upper-cased (for repeated headers such as SET-COOKIE).
    const HttpHeaderList& GetResponseHeaderList() const { return _responseHeaderList; }
    // The value of a header by name in any case; empty when absent.
    std::string GetResponseHeader(const std::string& name) const;

    // Stops the transfer at once; the request becomes done and failed with the error "cancelled",
    // and its callback is not run.
    void Cancel();

    // Internal: set up by HttpClient, filled by its transport.
    void* _transfer = nullptr;  // the transport's state while the transfer runs
    std::string _body;          // request body (kept alive for the transfer)
    Callback _callback;
    bool _isActive = false;  // in the client's transfer list
    // Ends the exchange: transferError empty when a response arrived (its status then decides),
    // else the transport's reason ("Couldn't connect to server: ...").
    void Finish(const std::string& transferError, long statusCode);
    void AddHeaderLine(const char* data, size_t size);
    // Keeps the bytes unless they take the body or the headers past the bounds; false then, and
    // the transfer is to be aborted.
    bool AppendResponse(const char* data, size_t size);
    bool CountHeaderBytes(size_t size);
    void MarkOverBound() { _isOverBound = true; }
    size_t _maxResponseBytes = 0;  // set by HttpClient when the transfer starts
    size_t _headerBytes = 0;
    bool _isOverBound = false;
    void MarkCancelled();

private:
    Method _method;
    std::string _url;
    bool _isDone = false;
    bool _isSuccess = false;
    bool _isCancelled = false;
    std::string _error;
    long _statusCode = 0;
    std::string _responseText;
    std::map<std::string, std::string> _responseHeaders;
    HttpHeaderList _responseHeaderList;
};
