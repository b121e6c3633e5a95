#pragma once
// The social network's app-event log: initialisation, app activation and named events with
// parameters. Answers arrive on the main thread, from Update.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A parameter value: a text, a whole number or a real number. Callers send true/false as the
// texts "true" and "false".
using AppEventValue = std::variant<std::string, int64_t, double>;
// Parameters in the order the caller gives them.
using AppEventParameterList = std::vector<std::pair<std::string, AppEventValue>>;

class IAppEventLog {
public:
    virtual ~IAppEventLog() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the log; onInitialized (may be empty) runs once it is ready.
    virtual void Init(std::function<void()> onInitialized) = 0;
    // Reports that the app was started or brought back to the foreground.
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, const AppEventParameterList& parameterList = {}) = 0;
    virtual void Update(float /*deltaTime*/) {}
};
