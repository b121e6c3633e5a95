#pragma once
// Collects log lines while alive, for tests that assert what was reported.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> GetLines() const;
    std::vector<std::string> GetErrors() const;
    bool Contains(std::string_view fragment) const;      // any line
    bool ContainsError(std::string_view fragment) const;  // error lines only
    size_t CountContaining(std::string_view fragment) const;
    void Clear();

private:
    struct Line {
        bool isError;
        std::string text;
    };
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _sinkId = 0;
};
