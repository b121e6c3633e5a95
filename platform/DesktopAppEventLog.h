#pragma once
// The app-event log for desktop builds: every event is appended as one JSON line to
// "app_events.log" in the data folder, e.g.
//   {"time":"2024-05-01T12:00:00.250Z","event":"authenticate","parameters":{"login_type":"social"}}
// App activation is written as the event "activate_app". Lines are handed to a writer thread,
// so logging never waits on the disk; Flush waits until everything handed over is written.
// Where there are no threads (the web build), Update writes the lines of the frame instead.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/IAppEventLog.h"

class DesktopAppEventLog : public IAppEventLog {
public:
    static constexpr const char* kFileName = "app_events.log";

    // dataFolder empty: DataFolder::Get() when the first line is written.
    explicit DesktopAppEventLog(std::filesystem::path dataFolder = {});
    ~DesktopAppEventLog() override;
    DesktopAppEventLog(const DesktopAppEventLog&) = delete;
    DesktopAppEventLog& operator=(const DesktopAppEventLog&) = delete;

    bool IsInitialized() const override { return _isInitialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, const AppEventParameterList& parameterList = {}) override;
    void Update(float deltaTime) override;

    // Blocks until every line handed over so far is in the file (tests, shutdown).
    void Flush();
    // The line written for an event (without the time member when time is empty).
    static std::string FormatLine(const std::string& time, const std::string& name,
                                  const AppEventParameterList& parameterList);

private:
    void Enqueue(std::string line);
    void WriterLoop();
    void WriteOnThisThread();  // builds without threads

    std::filesystem::path _dataFolder;
    bool _isInitialized = false;
    std::vector<std::function<void()>> _pendingList;

    std::mutex _mutex;
    std::condition_variable _wakeCondition;
    std::condition_variable _drainedCondition;
    std::deque<std::string> _lineList;
    bool _isWriting = false;
    bool _isStopping = false;
    std::thread _writer;
    bool _isOpenFailed = false;  // builds without threads: the failure was logged
};
