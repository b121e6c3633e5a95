#pragma once
// The engine log: plain lines and error lines, nothing else. Lines go to the platform's log
// (stderr; logcat on Android) and to any sink a test or the app installs.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

class Log {
public:
    using Sink = std::function<void(bool isError, const std::string& line)>;
    static void Info(std::string_view line);   // a plain line
    static void Error(std::string_view line);  // an error line
    // Installs an extra receiver of every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Mutes the platform's log (tests keep sinks only).
    static void SetEchoToStderr(bool echo);

    // Outside text (a reply body, a stored value) as a line shows it: at most maxLength bytes,
    // cut at a character boundary, then "... (N bytes)". Lines never carry a whole body.
    static constexpr size_t kExcerptLength = 200;
    static std::string Excerpt(std::string_view text, size_t maxLength = kExcerptLength);
    // What a caught exception says (its what(), or "an unknown exception"), for a log line.
    static std::string DescribeException(const std::exception_ptr& exception);
};
