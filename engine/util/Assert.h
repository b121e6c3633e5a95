#pragma once
// QUILLBY_ASSERT(condition, message): for a broken invariant of the code, never for bad content
// (bad content logs and falls back). A failed assert logs the error line
// `ASSERT: <file>:<line>: <condition>: <message>`; where asserts abort (debug builds, and test
// programs, which switch it on) it also prints that line to stderr and aborts. Code after a
// failed assert still runs in release builds, so keep a safe way out behind it:
//
//   QUILLBY_ASSERT(index < _list.size(), "item index past the item buttons");
//   if (index >= _list.size()) return;
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/util/Log.h"

class Assert {
public:
    static void SetAbortOnFailure(bool isAbort) { _isAbortOnFailure = isAbort; }
    static bool IsAbortOnFailure() { return _isAbortOnFailure; }

    [[gnu::cold]] static void Fail(const char* file, int line, const char* condition, std::string_view message) {
        std::string text = "ASSERT: " + std::string(file) + ":" + std::to_string(line) + ": " + condition + ": ";
        text += message;
        Log::Error(text);
        if (!_isAbortOnFailure) return;
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        std::abort();
    }

private:
#ifdef NDEBUG
    static inline bool _isAbortOnFailure = false;
#else
    static inline bool _isAbortOnFailure = true;
#endif
};

#define QUILLBY_ASSERT(condition, message)                             \
    do {                                                               \
        if (!(condition)) [[unlikely]]                                 \
            ::Assert::Fail(__FILE__, __LINE__, #condition, (message)); \
    } while (false)
