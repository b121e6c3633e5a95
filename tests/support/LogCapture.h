#pragma once
// Collects log lines while alive, for tests that assert what was reported. Errors a test means to
// cause are declared with ExpectError; GetUnexpectedErrors lists every other error line seen
// since the capture began (Clear does not forget them).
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
    bool Contains(std::string_view fragment) const;  // any line
    // Error lines only; a fragment found also counts as expected (the test asserted it).
    bool ContainsError(std::string_view fragment) const;
    size_t CountContaining(std::string_view fragment) const;
    void Clear();

    // Error lines containing fragment are expected (for the rest of the capture's life), and at
    // least one must come: GetUnmetExpectations lists the fragments no error line matched.
    void ExpectError(std::string fragment);
    // Error lines containing fragment may come (a fixture's setting that only some tests meet).
    void AllowError(std::string fragment);
    // Error lines seen so far that no expected fragment matches.
    std::vector<std::string> GetUnexpectedErrors() const;
    // Expected fragments that no error line seen so far contains: the error a test said it
    // causes never came.
    std::vector<std::string> GetUnmetExpectations() const;

private:
    struct Line {
        bool isError;
        std::string text;
    };
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    std::vector<std::string> _errorHistoryList;           // every error line, kept through Clear
    mutable std::vector<std::string> _expectedErrorList;  // allowed and required
    std::vector<std::string> _requiredErrorList;          // of those, the ones that must come
    int _sinkId = 0;
};
