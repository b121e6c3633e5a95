#pragma once
// Where one HTTP/1.1 request ends in the bytes received so far, read before any worker sees it:
// the request line, the headers (up to a bound) and a body of the length "Content-Length" gives,
// or a chunked body ("Transfer-Encoding: chunked") whose decoded length counts against the same
// bound as it arrives. A request over the bounds, with both framings, with another transfer
// coding, or with a bare LF ending a line (only CRLF ends one) is refused with a status at once.
#include <cstddef>
#include <string>
#include <string_view>

struct RequestFrame {
    enum class State { Incomplete, Complete, Refused };

    State state = State::Incomplete;
    int refusalStatus = 0;   // with Refused: 400, 411, 413, 431 or 501
    std::string method;      // from the request line once it is whole ("" before)
    std::string path;        // the target without its query
    size_t headerBytes = 0;  // request line and headers, with the blank line
    size_t totalBytes = 0;   // with Complete: headers and body as received
    size_t bodyBytes = 0;    // the body's length (decoded when chunked) so far
    bool isChunked = false;
    bool isExpectingContinue = false;  // "Expect: 100-continue" was sent
    size_t expectLineBegin = 0;        // with isExpectingContinue: that header line, for removal
    size_t expectLineEnd = 0;
    size_t codingLineBegin = 0;  // with isChunked: the Transfer-Encoding line, for removal
    size_t codingLineEnd = 0;

    static RequestFrame Read(std::string_view bytes, size_t maxHeaderBytes, size_t maxBodyBytes);
    // The complete request alone, framed by Content-Length: bytes past it dropped, a chunked body
    // decoded (trailers dropped), any Expect line removed (it has been answered by then).
    static std::string Complete(std::string bytes, const RequestFrame& frame);
};
