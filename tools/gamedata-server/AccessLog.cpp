#include "AccessLog.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

namespace {
// Bounds what a client's own text adds to each line.
constexpr size_t kMaxFieldBytes = 256;

// The cut counts bytes, so it can split a multi-byte character; the replace handler in
// FormatLine's dump absorbs the broken tail.
std::string Bounded(const std::string& text) {
    return text.size() > kMaxFieldBytes ? text.substr(0, kMaxFieldBytes) : text;
}

std::string UtcText(std::chrono::system_clock::time_point time) {
    const auto since = time.time_since_epoch();
    const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    const auto sinceMs = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    const int milliseconds = static_cast<int>(sinceMs % 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, milliseconds);
    return text;
}
}  // namespace

std::string AccessLog::FormatLine(const Record& record) {
    nlohmann::ordered_json line;
    line["time"] = UtcText(record.time);
    line["address"] = record.address;
    line["method"] = Bounded(record.method);
    line["path"] = Bounded(record.path);
    line["status"] = record.status;
    line["bytesIn"] = record.bytesIn;
    line["bytesOut"] = record.bytesOut;
    // Rounds to three decimals: 0.4126 ms becomes 413.1, is cut to 413 and is logged as 0.413.
    line["ms"] = static_cast<double>(static_cast<long long>(record.milliseconds * 1000 + 0.5)) / 1000;
    // A client's bytes need not be UTF-8: replace what is not rather than fail.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AccessLog::~AccessLog() { Close(); }

bool AccessLog::Open(const std::string& path, std::string& error) {
    // Assigning a new thread over one still joinable would end the program, so an earlier writer
    // is joined first.
    Close();
    std::FILE* file = path.empty() ? stderr : std::fopen(path.c_str(), "a");
    if (!file) {
        error = "cannot open the access log \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    std::lock_guard lock(_mutex);
    _file = file;
    _isOwned = !path.empty();
    _isClosing = false;
    _writer = std::thread([this] { WriteLines(); });
    return true;
}

void AccessLog::Close() {
    {
        std::lock_guard lock(_mutex);
        _isClosing = true;
    }
    _pending.notify_all();
    // Joined without the lock, since the writer needs _mutex to drain the queue and return.
    if (_writer.joinable()) _writer.join();
    std::lock_guard lock(_mutex);
    if (_file && _isOwned) std::fclose(_file);
    _file = nullptr;
    _isOwned = false;
}

void AccessLog::Write(const Record& record) {
    std::string line = FormatLine(record) + "\n";
    {
        std::lock_guard lock(_mutex);
        if (!_file || _isClosing) return;
        // When the queue is full the new line is lost and the waiting ones stay; the writer
        // reports the count with its next batch.
        if (_lineList.size() >= kMaxPendingLines) {
            ++_droppedCount;
            return;
        }
        _lineList.push_back(std::move(line));
    }
    _pending.notify_one();
}

void AccessLog::WriteLines() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _pending.wait(lock, [this] { return _isClosing || !_lineList.empty(); });
        // What was queued before Close is still written.
        if (_lineList.empty() && _isClosing) return;
        std::deque<std::string> taken;
        taken.swap(_lineList);
        const size_t droppedCount = _droppedCount;
        _droppedCount = 0;
        std::FILE* file = _file;
        lock.unlock();
        for (const std::string& line : taken) std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
        if (droppedCount > 0) std::fprintf(stderr, "access log: behind, %zu lines dropped\n", droppedCount);
        lock.lock();
    }
}
