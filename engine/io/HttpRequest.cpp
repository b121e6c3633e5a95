#include "engine/io/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "engine/io/HttpClient.h"

namespace {
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const char* begin, const char* end) {
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n')) --end;
    return std::string(begin, end);
}
}  // namespace

HttpRequest::HttpRequest(Method method, std::string url) : _method(method), _url(std::move(url)) {}

std::string HttpRequest::GetResponseHeader(const std::string& name) const {
    auto it = _responseHeaders.find(Upper(name));
    return it == _responseHeaders.end() ? std::string() : it->second;
}

void HttpRequest::Cancel() {
    // A finished request keeps its result; cancelling it changes nothing.
    if (_isDone) return;
    HttpClient::Cancel(*this);
}

void HttpRequest::MarkCancelled() {
    _isDone = true;
    _isSuccess = false;
    _isCancelled = true;
    _error = "cancelled";
}

bool HttpRequest::AppendResponse(const char* data, size_t size) {
    // Compares with the room left, so the sum cannot overflow. With a bound of 10 and 7 bytes
    // stored, 3 more fit and 4 are refused.
    if (size > _maxResponseBytes - std::min(_maxResponseBytes, _responseText.size())) {
        _isOverBound = true;
        return false;
    }
    _responseText.append(data, size);
    return true;
}

bool HttpRequest::CountHeaderBytes(size_t size) {
    // The count is not restarted when a redirect brings a new set of headers, so the bound covers
    // them all together.
    _headerBytes += size;
    if (_headerBytes <= _maxResponseBytes) return true;
    _isOverBound = true;
    return false;
}

void HttpRequest::Finish(const std::string& transferError, long statusCode) {
    _isDone = true;
    _statusCode = statusCode;
    if (_isOverBound) {
        // What arrived is an unknown part of the reply: none of it is kept.
        _isSuccess = false;
        _error = "reply beyond the " + std::to_string(_maxResponseBytes) + "-byte bound";
        _responseText.clear();
        _responseText.shrink_to_fit();
    } else if (!transferError.empty()) {
        _isSuccess = false;
        _error = transferError;
    } else if (statusCode >= 200 && statusCode < 300) {
        _isSuccess = true;
        _error.clear();
    } else {
        _isSuccess = false;
        _error = "HTTP " + std::to_string(statusCode);
    }
}

void HttpRequest::AddHeaderLine(const char* data, size_t size) {
    const char* end = data + size;
    if (size >= 5 && std::string_view(data, 5) == "HTTP/") {
        // A new response begins (after a redirect or an interim 100): keep only the last one's headers.
        _responseHeaders.clear();
        _responseHeaderList.clear();
        return;
    }
    // Reading the first byte relies on a non-empty line, which the header callback ensures.
    if ((data[0] == ' ' || data[0] == '\t') && !_responseHeaderList.empty()) {
        // Folded continuation of the previous header.
        std::string more = Trim(data, end);
        auto& last = _responseHeaderList.back();
        last.second += " " + more;
        _responseHeaders[last.first] += " " + more;
        return;
    }
    const char* colon = static_cast<const char*>(std::memchr(data, ':', size));
    if (!colon) return;  // the blank line that ends the headers, or noise
    std::string name = Upper(Trim(data, colon));
    if (name.empty()) return;
    std::string value = Trim(colon + 1, end);
    // Repeated headers are joined in the map but stay separate in the list: values a and b under
    // one name read back as "a, b" by lookup.
    auto [it, isNew] = _responseHeaders.emplace(name, value);
    if (!isNew) it->second += ", " + value;
    _responseHeaderList.emplace_back(std::move(name), std::move(value));
}
