#include "engine/util/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
};
LogState& State() {
    static LogState state;
    return state;
}
// The platform's own log: logcat on Android; stderr elsewhere (the terminal, Xcode's console, and
// on the web the browser's console).
void WriteToPlatform(bool isError, const std::string& text) {
#ifdef __ANDROID__
    __android_log_print(isError ? ANDROID_LOG_ERROR : ANDROID_LOG_INFO, "Quillby", "%s", text.c_str());
#else
    std::fprintf(stderr, "%s%s\n", isError ? "ERROR: " : "", text.c_str());
#endif
}

void Write(bool isError, std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::string text(line);
    if (s.echo) WriteToPlatform(isError, text);
    for (auto& [id, sink] : s.sinks) sink(isError, text);
}
}  // namespace

void Log::Info(std::string_view line) { Write(false, line); }
void Log::Error(std::string_view line) { Write(true, line); }
int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}
void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& e) { return e.first == id; });
}
void Log::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

std::string Log::Excerpt(std::string_view text, size_t maxLength) {
    if (text.size() <= maxLength) return std::string(text);
    // The early return keeps text[cut] in range. Cutting "aéb" at 2 would split the two-byte é, so
    // cut steps back to 1 and leaves "a".
    size_t cut = maxLength;
    // Back to the start of a UTF-8 sequence, so the cut leaves no half character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Log::DescribeException(const std::exception_ptr& exception) {
    if (!exception) return "no exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}
