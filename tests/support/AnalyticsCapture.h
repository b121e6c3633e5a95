#pragma once
// Captures the analytics events a test causes, each as "key {its own fields}" (the device fields
// and "created_at" left out), through the analytics client's observer. The client gets an app key
// for the capture's life, as start-up gives it one.
#include <string>
#include <vector>

class AnalyticsCapture {
public:
    AnalyticsCapture();
    ~AnalyticsCapture();
    AnalyticsCapture(const AnalyticsCapture&) = delete;
    AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

    const std::vector<std::string>& GetEventList() const { return _eventList; }
    size_t Count(const std::string& event) const;

private:
    std::vector<std::string> _eventList;
    std::string _savedAppKey;
};
