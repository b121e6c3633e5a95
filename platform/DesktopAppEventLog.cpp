#include "platform/DesktopAppEventLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/util/Log.h"
#include "platform/DataFolder.h"

namespace {
// The web build has no threads: lines are written on the main thread, once per frame.
#ifdef __EMSCRIPTEN__
constexpr bool kHasWriterThread = false;
#else
constexpr bool kHasWriterThread = true;
#endif

std::string UtcNowText() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps the last three digits of the epoch count: 1714564800250 gives 250, printed as ".250Z".
    // Both parts come from the same clock reading, so they agree.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}
}  // namespace

DesktopAppEventLog::DesktopAppEventLog(std::filesystem::path dataFolder) : _dataFolder(std::move(dataFolder)) {
    if (kHasWriterThread) _writer = std::thread([this] { WriterLoop(); });
}

DesktopAppEventLog::~DesktopAppEventLog() {
    if (!kHasWriterThread) {
        WriteOnThisThread();
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _isStopping = true;
    }
    _wakeCondition.notify_one();
    _writer.join();
}

std::string DesktopAppEventLog::FormatLine(const std::string& time, const std::string& name,
                                           const AppEventParameterList& parameterList) {
    nlohmann::ordered_json line;
    if (!time.empty()) line["time"] = time;
    line["event"] = name;
    // Made an object explicitly, so an event without parameters is written with {} rather than
    // null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& parameter : parameterList) {
        const std::string& key = parameter.first;
        // A repeated key keeps its first position and takes the last value.
        std::visit([&](const auto& v) { parameters[key] = v; }, parameter.second);
    }
    line["parameters"] = std::move(parameters);
    // Invalid UTF-8 in a text is replaced rather than failing the whole line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DesktopAppEventLog::Init(std::function<void()> onInitialized) {
    _isInitialized = true;
    if (onInitialized) _pendingList.push_back(std::move(onInitialized));
}

void DesktopAppEventLog::ActivateApp() { Enqueue(FormatLine(UtcNowText(), "activate_app", {})); }

void DesktopAppEventLog::LogAppEvent(const std::string& name, const AppEventParameterList& parameterList) {
    if (name.empty()) {
        Log::Error("AppEventLog: event without a name ignored");
        return;
    }
    Enqueue(FormatLine(UtcNowText(), name, parameterList));
}

void DesktopAppEventLog::Update(float /*deltaTime*/) {
    if (!kHasWriterThread) WriteOnThisThread();
    if (_pendingList.empty()) return;
    std::vector<std::function<void()>> dueList;
    dueList.swap(_pendingList);
    for (auto& callback : dueList) callback();
}

void DesktopAppEventLog::Enqueue(std::string line) {
    {
        std::lock_guard lock(_mutex);
        _lineList.push_back(std::move(line));
    }
    _wakeCondition.notify_one();
}

void DesktopAppEventLog::Flush() {
    if (!kHasWriterThread) {
        WriteOnThisThread();
        return;
    }
    std::unique_lock lock(_mutex);
    _drainedCondition.wait(lock, [this] { return _lineList.empty() && !_isWriting; });
}

void DesktopAppEventLog::WriterLoop() {
    std::FILE* file = nullptr;
    bool isOpenFailed = false;
    std::unique_lock lock(_mutex);
    for (;;) {
        _wakeCondition.wait(lock, [this] { return _isStopping || !_lineList.empty(); });
        if (_lineList.empty() && _isStopping) break;
        std::deque<std::string> batch;
        batch.swap(_lineList);
        _isWriting = true;
        lock.unlock();

        if (!file) {
            std::filesystem::path path = (_dataFolder.empty() ? DataFolder::Get() : _dataFolder) / kFileName;
            file = std::fopen(path.c_str(), "ae");
            if (!file && !isOpenFailed)
                Log::Error("AppEventLog: cannot open \"" + path.string() + "\"; events dropped");
            isOpenFailed = !file;
        }
        if (file) {
            for (const std::string& line : batch) {
                std::fwrite(line.data(), 1, line.size(), file);
                std::fputc('\n', file);
            }
            std::fflush(file);
        }

        lock.lock();
        _isWriting = false;
        if (_lineList.empty()) _drainedCondition.notify_all();
    }
    lock.unlock();
    if (file) std::fclose(file);
}

void DesktopAppEventLog::WriteOnThisThread() {
    if (_lineList.empty()) return;
    std::deque<std::string> batch;
    batch.swap(_lineList);
    std::filesystem::path path = (_dataFolder.empty() ? DataFolder::Get() : _dataFolder) / kFileName;
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        if (!_isOpenFailed) Log::Error("AppEventLog: cannot open \"" + path.string() + "\"; events dropped");
        _isOpenFailed = true;
        return;
    }
    _isOpenFailed = false;
    for (const std::string& line : batch) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
    }
    std::fclose(file);
}
