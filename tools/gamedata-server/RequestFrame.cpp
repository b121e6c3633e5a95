/*
 * Finds the end of a request by scanning the received bytes from their start, keeping nothing
 * between calls. While Read answers Incomplete, it can be called again with the same bytes and
 * more after them. Once it answers Complete, the frame's offsets let Complete cut out the request,
 * so both must be given the same bytes.
 */
#include "RequestFrame.h"

#include <algorithm>
#include <cctype>

namespace {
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
}  // namespace

RequestFrame RequestFrame::Read(std::string_view bytes, size_t maxHeaderBytes, size_t maxBodyBytes) {
    RequestFrame frame;
    const size_t lineEnd = bytes.find("\r\n");
    // The same verdict however the bytes are split into reads: what is past the bound is refused
    // for its size before anything in it is looked at.
    if (lineEnd == std::string_view::npos || lineEnd + 2 > maxHeaderBytes) {
        if (bytes.size() > maxHeaderBytes) return Refuse(frame, 431);
        return frame;
    }
    const std::string_view line = bytes.substr(0, lineEnd);
    const size_t methodEnd = line.find(' ');
    // A missing first space carries over as npos, so one test below covers both. "GET /data?x=1
    // HTTP/1.1" has spaces at 3 and 13, which gives the target "/data?x=1" and the path "/data".
    const size_t targetEnd = methodEnd == std::string_view::npos ? methodEnd : line.find(' ', methodEnd + 1);
    if (methodEnd == 0 || targetEnd == std::string_view::npos) return Refuse(frame, 400);
    frame.method = std::string(line.substr(0, methodEnd));
    const std::string_view target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    frame.path = std::string(target.substr(0, target.find('?')));
    const size_t headerEnd = bytes.find("\r\n\r\n");
    if (headerEnd == std::string_view::npos) {
        if (bytes.size() > maxHeaderBytes) return Refuse(frame, 431);
        return frame;
    }
    frame.headerBytes = headerEnd + 4;
    if (frame.headerBytes > maxHeaderBytes) return Refuse(frame, 431);

    bool hasLength = false;
    size_t contentLength = 0;
    size_t position = lineEnd + 2;
    // The bound takes in the last header's own line break. Without headers, headerEnd equals
    // lineEnd and the loop does not run.
    while (position < headerEnd + 2) {
        const size_t end = bytes.find("\r\n", position);
        const std::string_view line = bytes.substr(position, end - position);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return Refuse(frame, 400);
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualsNoCase(name, "Content-Length")) {
            // Eighteen digits stay below 10^18, so stoull cannot overflow or throw. The digit test
            // also keeps out signs, which stoull would accept.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Refuse(frame, 400);
            const size_t length = std::stoull(std::string(value));
            // A repeated length is accepted if it agrees; two different ones would leave the end
            // of the body ambiguous.
            if (hasLength && length != contentLength) return Refuse(frame, 400);
            hasLength = true;
            contentLength = length;
        } else if (EqualsNoCase(name, "Transfer-Encoding")) {
            return Refuse(frame, 411);
        } else if (EqualsNoCase(name, "Expect") && EqualsNoCase(value, "100-continue")) {
            frame.isExpectingContinue = true;
            frame.expectLineBegin = position;
            frame.expectLineEnd = end + 2;
        }
        position = end + 2;
    }
    // Tested before waiting for the body, so an oversized request is refused on its headers alone.
    if (contentLength > maxBodyBytes) return Refuse(frame, 413);
    if (bytes.size() - frame.headerBytes < contentLength) return frame;
    frame.state = State::Complete;
    frame.totalBytes = frame.headerBytes + contentLength;
    return frame;
}

std::string RequestFrame::Complete(std::string bytes, const RequestFrame& frame) {
    // Cut first: totalBytes counts the Expect line, so erasing that line beforehand would leave
    // the length wrong.
    bytes.resize(frame.totalBytes);
    if (frame.isExpectingContinue) bytes.erase(frame.expectLineBegin, frame.expectLineEnd - frame.expectLineBegin);
    return bytes;
}
