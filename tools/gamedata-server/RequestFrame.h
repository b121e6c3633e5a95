#pragma once
// Where one HTTP/1.1 request ends in the bytes received so far, read before any worker sees it:
// the request line, the headers (up to a bound) and a body of the length "Content-Length" gives.
// A request without a length, a chunked one, or one over the bounds is refused with a status.
#include <cstddef>
#include <string>
#include <string_view>

struct RequestFrame {
    enum class State { Incomplete, Complete, Refused };

    State state = State::Incomplete;
    int refusalStatus = 0;       // with Refused: 400, 411, 413 or 431
    std::string method;          // from the request line once it is whole ("" before)
    std::string path;            // the target without its query
    size_t headerBytes = 0;      // request line and headers, with the blank line
    size_t totalBytes = 0;       // with Complete: headers and body
    bool isExpectingContinue = false;  // "Expect: 100-continue" was sent
    size_t expectLineBegin = 0;  // with isExpectingContinue: that header line, for removal
    size_t expectLineEnd = 0;

    static RequestFrame Read(std::string_view bytes, size_t maxHeaderBytes, size_t maxBodyBytes);
    // The complete request alone: bytes past it dropped, any Expect line removed (it has been
    // answered by then).
    static std::string Complete(std::string bytes, const RequestFrame& frame);
};
