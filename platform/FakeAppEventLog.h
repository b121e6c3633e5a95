#pragma once
// The app-event log for tests: records every event; Init completes on the next Update (or when
// the test calls CompleteInit, when auto-completion is off).
#include <functional>
#include <string>
#include <vector>

#include "platform/IAppEventLog.h"

class FakeAppEventLog : public IAppEventLog {
public:
    struct Event {
        std::string name;
        AppEventParameterList parameterList;
    };

    bool IsInitialized() const override { return _isInitialized; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, const AppEventParameterList& parameterList = {}) override;
    void Update(float deltaTime) override;

    // Script.
    void SetInitialized(bool isInitialized) { _isInitialized = isInitialized; }
    // Whether Init completes by itself on the next Update (default true).
    void SetAutoCompleteInit(bool isAuto) { _isAutoCompleteInit = isAuto; }
    // Completes waiting Init calls now; false when none waits.
    bool CompleteInit();

    // Record.
    // Every call in order: "Init", "ActivateApp", "LogAppEvent authenticate login_type=social".
    const std::vector<std::string>& GetCallList() const { return _callList; }
    const std::vector<Event>& GetEventList() const { return _eventList; }
    int GetActivateCount() const { return _activateCount; }
    // "key=value key=value" for a parameter list (texts bare, numbers as written by the library).
    static std::string FormatParameters(const AppEventParameterList& parameterList);

private:
    bool _isInitialized = false;
    bool _isAutoCompleteInit = true;
    std::vector<std::function<void()>> _waitingInitList;
    std::vector<std::string> _callList;
    std::vector<Event> _eventList;
    int _activateCount = 0;
};
