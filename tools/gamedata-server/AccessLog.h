#pragma once
// One structured line per request, as a JSON object on one line:
//     {"time":"2026-12-24T16:41:11.123Z","address":"127.0.0.1","method":"POST","path":"/gamedata",
//      "status":200,"bytesIn":123,"bytesOut":96,"ms":0.41}
// The path is logged without its query, and neither a body nor a header is ever logged, so no
// application key or stored text reaches the log. Status 0: the client left before an answer.
// Lines are written by a thread of their own, so a slow log reader (a full pipe) never stalls
// the connection front; past kMaxPendingLines waiting, lines are dropped and counted.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class AccessLog {
public:
    struct Record {
        std::chrono::system_clock::time_point time;  // when the connection was accepted
        std::string address;
        std::string method;  // "" when the request line never came
        std::string path;
        int status = 0;
        size_t bytesIn = 0;
        size_t bytesOut = 0;
        double milliseconds = 0;  // from accept to the last byte written
    };

    AccessLog() = default;
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    // Lines go to the file at path (appended), or to stderr when path is empty; false with the
    // reason in error.
    bool Open(const std::string& path, std::string& error);
    // No more lines.
    void Close();

    static constexpr size_t kMaxPendingLines = 100000;

    static std::string FormatLine(const Record& record);
    // Queues the record's line; does nothing while closed.
    void Write(const Record& record);

private:
    void WriteLines();

    std::mutex _mutex;
    std::condition_variable _pending;
    std::deque<std::string> _lineList;
    size_t _droppedCount = 0;
    bool _isClosing = false;
    std::FILE* _file = nullptr;
    bool _isOwned = false;
    std::thread _writer;
};
