#pragma once
// The engine log: plain lines and error lines, nothing else. Lines go to stderr and to any sink
// a test or the app installs.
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
    // Mutes stderr output (tests keep sinks only).
    static void SetEchoToStderr(bool echo);
};
