/*
 * Records app event calls as text and holds init callbacks back until CompleteInit runs them,
 * called by a test or by Update when automatic completion is on.
 */
#include "platform/FakeAppEventLog.h"

#include <sstream>

std::string FakeAppEventLog::FormatParameters(const AppEventParameterList& parameterList) {
    std::ostringstream text;
    for (auto& [key, value] : parameterList) {
        // The position is 0 until something is written, so spaces fall only between pairs, as in
        // "a=1 b=2".
        if (text.tellp() > 0) text << ' ';
        text << key << '=';
        std::visit([&text](auto& v) { text << v; }, value);
    }
    return text.str();
}

void FakeAppEventLog::Init(std::function<void()> onInitialized) {
    _callList.push_back("Init");
    // An empty callback is replaced by one that does nothing, so CompleteInit still finds a
    // waiting init and can call it without a test.
    _waitingInitList.push_back(onInitialized ? std::move(onInitialized) : [] {});
}

bool FakeAppEventLog::CompleteInit() {
    if (_waitingInitList.empty()) return false;
    _isInitialized = true;
    std::vector<std::function<void()>> dueList;
    dueList.swap(_waitingInitList);
    for (auto& callback : dueList) callback();
    return true;
}

void FakeAppEventLog::ActivateApp() {
    _callList.push_back("ActivateApp");
    ++_activateCount;
}

void FakeAppEventLog::LogAppEvent(const std::string& name, const AppEventParameterList& parameterList) {
    std::string parameters = FormatParameters(parameterList);
    _callList.push_back("LogAppEvent " + name + (parameters.empty() ? "" : " " + parameters));
    _eventList.push_back({name, parameterList});
}

void FakeAppEventLog::Update(float /*deltaTime*/) {
    if (_isAutoCompleteInit) CompleteInit();
}
