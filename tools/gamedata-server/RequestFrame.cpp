#include "RequestFrame.h"

#include <algorithm>
#include <cctype>

namespace {
// A chunk-size line is a few hex digits and perhaps an extension: anything longer is refused.
constexpr size_t kMaxChunkLineBytes = 256;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for a negative char other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

RequestFrame Refuse(RequestFrame frame, int status) {
    frame.state = RequestFrame::State::Refused;
    frame.refusalStatus = status;
    return frame;
}

// Whether a line of text ends in a LF without its CR.
bool HasBareLineFeed(std::string_view text) {
    for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        if (i == 0 || text[i - 1] != '\r') return true;
    return false;
}

// Reads a chunked body from its first byte. Returns 0 while incomplete, 1 once the last chunk
// and the trailers are in (consumed: the body's bytes as received), or a refusal status. The
// decoded length so far goes to decodedBytes; the data, when decoded is given, to decoded.
int ReadChunked(std::string_view body, size_t maxBodyBytes, size_t maxTrailerBytes, size_t& decodedBytes,
                size_t& consumed, std::string* decoded) {
    size_t position = 0;
    decodedBytes = 0;
    for (;;) {
        const size_t lineEnd = body.find("\r\n", position);
        const std::string_view rest =
            body.substr(position, lineEnd == std::string_view::npos ? kMaxChunkLineBytes + 1 : lineEnd - position);
        if (HasBareLineFeed(rest) || rest.size() > kMaxChunkLineBytes)
            return rest.size() > kMaxChunkLineBytes ? 413 : 400;
        if (lineEnd == std::string_view::npos) return 0;
        const std::string_view sizeText = Trim(rest.substr(0, rest.find(';')));
        if (sizeText.empty() || sizeText.size() > 8 || !std::all_of(sizeText.begin(), sizeText.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c));
            }))
            return 400;
        const size_t size = std::stoul(std::string(sizeText), nullptr, 16);
        // Refused on the size line, before its data is even sent.
        if (size > maxBodyBytes - decodedBytes) return 413;
        position = lineEnd + 2;
        if (size == 0) {
            // Trailers (dropped) up to a blank line.
            const std::string_view trailers = body.substr(position);
            if (trailers.starts_with("\r\n")) {
                consumed = position + 2;
                return 1;
            }
            const size_t end = trailers.find("\r\n\r\n");
            // Checked in the order that gives a prefix of the bytes the same verdict as the whole.
            const std::string_view seen = trailers.substr(0, end == std::string_view::npos ? trailers.size() : end + 2);
            if (seen.size() > maxTrailerBytes) return 431;
            if (HasBareLineFeed(seen)) return 400;
            if (end == std::string_view::npos) return 0;
            consumed = position + end + 4;
            return 1;
        }
        if (body.size() < position + size + 2) {
            decodedBytes += std::min(size, body.size() - position);
            return 0;
        }
        if (body.substr(position + size, 2) != "\r\n") return 400;
        if (decoded) decoded->append(body.substr(position, size));
        decodedBytes += size;
        position += size + 2;
    }
}
}  // namespace

RequestFrame RequestFrame::Read(std::string_view bytes, size_t maxHeaderBytes, size_t maxBodyBytes) {
    RequestFrame frame;
    const size_t headerEnd = bytes.find("\r\n\r\n");
    // A bare LF never ends a line here: refused at once rather than waited on until the deadline.
    // Only the bytes within the header bound are looked at, so the verdict does not change as
    // more bytes arrive.
    if (HasBareLineFeed(bytes.substr(
            0, std::min(maxHeaderBytes, headerEnd == std::string_view::npos ? bytes.size() : headerEnd + 4))))
        return Refuse(frame, 400);
    const size_t lineEnd = bytes.find("\r\n");
    // The same verdict however the bytes are split into reads: what is past the bound is refused
    // for its size before anything in it is looked at.
    if (lineEnd == std::string_view::npos || lineEnd + 2 > maxHeaderBytes) {
        if (bytes.size() > maxHeaderBytes) return Refuse(frame, 431);
        return frame;
    }
    const std::string_view line = bytes.substr(0, lineEnd);
    const size_t methodEnd = line.find(' ');
    const size_t targetEnd = methodEnd == std::string_view::npos ? methodEnd : line.find(' ', methodEnd + 1);
    if (methodEnd == 0 || targetEnd == std::string_view::npos) return Refuse(frame, 400);
    frame.method = std::string(line.substr(0, methodEnd));
    const std::string_view target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    frame.path = std::string(target.substr(0, target.find('?')));
    if (headerEnd == std::string_view::npos) {
        if (bytes.size() > maxHeaderBytes) return Refuse(frame, 431);
        return frame;
    }
    frame.headerBytes = headerEnd + 4;
    if (frame.headerBytes > maxHeaderBytes) return Refuse(frame, 431);

    bool hasLength = false;
    size_t contentLength = 0;
    size_t position = lineEnd + 2;
    while (position < headerEnd + 2) {
        const size_t end = bytes.find("\r\n", position);
        const std::string_view line = bytes.substr(position, end - position);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return Refuse(frame, 400);
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualsNoCase(name, "Content-Length")) {
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Refuse(frame, 400);
            const size_t length = std::stoull(std::string(value));
            if (hasLength && length != contentLength) return Refuse(frame, 400);
            hasLength = true;
            contentLength = length;
        } else if (EqualsNoCase(name, "Transfer-Encoding")) {
            // Only plain chunked: another coding (gzip, ...) would need decoding without a bound.
            if (frame.isChunked || !EqualsNoCase(value, "chunked")) return Refuse(frame, 501);
            frame.isChunked = true;
            frame.codingLineBegin = position;
            frame.codingLineEnd = end + 2;
        } else if (EqualsNoCase(name, "Expect") && EqualsNoCase(value, "100-continue")) {
            frame.isExpectingContinue = true;
            frame.expectLineBegin = position;
            frame.expectLineEnd = end + 2;
        }
        position = end + 2;
    }
    // Both framings at once is how requests are smuggled past a proxy.
    if (frame.isChunked && hasLength) return Refuse(frame, 400);
    if (frame.isChunked) {
        size_t consumed = 0;
        const int result = ReadChunked(bytes.substr(frame.headerBytes), maxBodyBytes, maxHeaderBytes, frame.bodyBytes,
                                       consumed, nullptr);
        if (result > 1) return Refuse(frame, result);
        if (result == 0) return frame;
        frame.state = State::Complete;
        frame.totalBytes = frame.headerBytes + consumed;
        return frame;
    }
    if (contentLength > maxBodyBytes) return Refuse(frame, 413);
    frame.bodyBytes = std::min(contentLength, bytes.size() - frame.headerBytes);
    if (bytes.size() - frame.headerBytes < contentLength) return frame;
    frame.state = State::Complete;
    frame.totalBytes = frame.headerBytes + contentLength;
    return frame;
}

std::string RequestFrame::Complete(std::string bytes, const RequestFrame& frame) {
    if (!frame.isChunked) {
        bytes.resize(frame.totalBytes);
        if (frame.isExpectingContinue) bytes.erase(frame.expectLineBegin, frame.expectLineEnd - frame.expectLineBegin);
        return bytes;
    }
    std::string body;
    size_t decodedBytes = 0, consumed = 0;
    ReadChunked(std::string_view(bytes).substr(frame.headerBytes, frame.totalBytes - frame.headerBytes),
                frame.bodyBytes, std::string::npos, decodedBytes, consumed, &body);
    // The header lines without the coding and the Expect line, in their order.
    std::string request;
    size_t position = 0;
    const size_t headerLinesEnd = frame.headerBytes - 2;
    while (position < headerLinesEnd) {
        const size_t end = bytes.find("\r\n", position) + 2;
        const bool isDropped =
            (position == frame.codingLineBegin) || (frame.isExpectingContinue && position == frame.expectLineBegin);
        if (!isDropped) request.append(bytes, position, end - position);
        position = end;
    }
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    request += body;
    return request;
}
