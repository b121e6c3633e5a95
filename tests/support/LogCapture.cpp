#include "tests/support/LogCapture.h"

#include <algorithm>

#include "engine/util/Log.h"

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it.
    _sinkId = Log::AddSink([this](bool isError, const std::string& line) {
        std::lock_guard lock(_mutex);
        _lines.push_back({isError, line});
        if (isError) _errorHistoryList.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

std::vector<std::string> LogCapture::GetLines() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& l : _lines) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::GetErrors() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& l : _lines)
        if (l.isError) out.push_back(l.text);
    return out;
}

// Takes no lock here: CountContaining locks, and std::mutex must not be locked twice by one
// thread.
bool LogCapture::Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }

bool LogCapture::ContainsError(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    for (auto& l : _lines) {
        // The fragment is recorded, not the line, so later errors that contain it count as
        // expected too. A failed search records nothing.
        if (!l.isError || l.text.find(fragment) == std::string::npos) continue;
        // A test that asserts an error has said it causes it.
        _expectedErrorList.emplace_back(fragment);
        return true;
    }
    return false;
}

size_t LogCapture::CountContaining(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

void LogCapture::ExpectError(std::string fragment) {
    std::lock_guard lock(_mutex);
    _requiredErrorList.push_back(fragment);
    _expectedErrorList.push_back(std::move(fragment));
}

void LogCapture::AllowError(std::string fragment) {
    std::lock_guard lock(_mutex);
    _expectedErrorList.push_back(std::move(fragment));
}

std::vector<std::string> LogCapture::GetUnmetExpectations() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const std::string& fragment : _requiredErrorList) {
        bool isMet = false;
        for (const std::string& line : _errorHistoryList)
            if (line.find(fragment) != std::string::npos) isMet = true;
        if (!isMet && std::find(out.begin(), out.end(), fragment) == out.end()) out.push_back(fragment);
    }
    return out;
}

std::vector<std::string> LogCapture::GetUnexpectedErrors() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const std::string& line : _errorHistoryList) {
        bool isExpected = false;
        for (const std::string& fragment : _expectedErrorList)
            if (line.find(fragment) != std::string::npos) isExpected = true;
        if (!isExpected) out.push_back(line);
    }
    return out;
}
