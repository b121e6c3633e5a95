// The web program: the page runs main, then drives App::RunFrame from its animation frames.
// The page reads the figures kept in Module: quillbyRenderer ("gpu", or "null" where nothing is
// drawn), quillbyFrames (frame count and the milliseconds
// spent in the frame function), quillbyHeapBytes, quillbyExitCode once the run ended, and
// quillbyScreenshot (a script's "screenshot FILE": frames stop until the page has taken the
// canvas's picture and called Module.quillbyContinue()). In developer mode the page may run one
// script command between frames: Module.quillbyCommand("screen-rect PATH") answers
// {"ok", "error", "lines"} (what the command printed).
#include <emscripten.h>

#include <cstdio>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/GameSetup.h"
#include "engine/core/ScriptCommands.h"
#include "engine/render/Renderer.h"
#include "engine/util/DeveloperMode.h"
#include "engine/util/Log.h"
#include "platform/PlatformServices.h"
#include "platform/WebDeviceInfo.h"

namespace {
App* gApp = nullptr;
bool gIsScreenshotPending = false;
// A script's fixed 1/60 s frames need no real time between them: up to this much of each
// animation frame runs script frames back to back, undrawn but for the last, so a long script
// plays in seconds.
constexpr double kScriptFrameBudgetMs = 10;

// clang-format off
EM_JS(void, quillby_note_frame, (double milliseconds), {
    var f = Module.quillbyFrames || (Module.quillbyFrames = {count: 0, totalMs: 0, maxMs: 0});
    f.count++;
    f.totalMs += milliseconds;
    if (milliseconds > f.maxMs) f.maxMs = milliseconds;
    Module.quillbyHeapBytes = HEAP8.length;
});

EM_JS(void, quillby_note_exit, (int code), {
    Module.quillbyExitCode = code;
    console.log('quillby: the run ended with exit code ' + code);
    if (Module.onQuillbyExit) Module.onQuillbyExit(code);
});

EM_JS(void, quillby_note_screenshot, (const char* file), {
    Module.quillbyScreenshot = UTF8ToString(file);
    Module.quillbyContinue = function() {
        Module.quillbyScreenshot = null;
        Module['_quillby_web_continue']();
    };
    console.log('quillby: screenshot ' + Module.quillbyScreenshot);
});
EM_JS(void, quillby_note_renderer, (int isNull), {
    Module.quillbyRenderer = isNull ? "null" : "gpu";
});
// clang-format on

void Frame() {
    const double begin = emscripten_get_now();
    bool isRunning = true;
    bool isLast = false;
    do {
        const double start = emscripten_get_now();
        isLast = !gApp->IsScripted() || start - begin >= kScriptFrameBudgetMs;
        isRunning = gApp->RunFrame(isLast);
        quillby_note_frame(emscripten_get_now() - start);
    } while (isRunning && !isLast && !gIsScreenshotPending);
    if (!isRunning) {
        emscripten_cancel_main_loop();
        quillby_note_exit(gApp->End());
    }
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quillby_web_continue() {
    gIsScreenshotPending = false;
    emscripten_resume_main_loop();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quillby_web_command(const char* line) {
    static std::string answer;
    nlohmann::ordered_json out;
    if (!DeveloperMode::IsOn()) {
        out["ok"] = false;
        out["error"] = "script commands from the page need developer mode (?dev=1)";
        answer = out.dump();
        return answer.c_str();
    }
    std::istringstream words(line ? line : "");
    std::vector<std::string> parts;
    for (std::string word; words >> std::quoted(word);) parts.push_back(word);
    std::vector<std::string> printed;
    ScriptCommands::Result result = ScriptCommands::Result::Fail("empty command");
    if (!parts.empty()) {
        ScriptCommands::SetPrinter([&printed](const std::string& text) { printed.push_back(text); });
        result = ScriptCommands::Run(parts[0], std::vector<std::string>(parts.begin() + 1, parts.end()));
        ScriptCommands::SetPrinter([](const std::string& text) {
            std::fprintf(stdout, "%s\n", text.c_str());
            std::fflush(stdout);
        });
    }
    out["ok"] = result._isOk;
    out["error"] = result._error;
    out["lines"] = printed;
    answer = out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return answer.c_str();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    static App app;
    gApp = &app;
    PlatformServices::InstallDeviceInfo(std::make_unique<WebDeviceInfo>());
    App::SetGameSetup(&QuillbyGameSetup);
    app.SetScreenshotTaker([](const std::string& file) {
        // The page takes the picture from the canvas between frames.
        emscripten_pause_main_loop();
        gIsScreenshotPending = true;
        quillby_note_screenshot(file.c_str());
        return true;
    });
    if (!app.Begin(args)) {
        const int code = app.End();
        quillby_note_exit(code);
        return code;
    }
    quillby_note_renderer(Renderer::Get()->IsNull() ? 1 : 0);
    // 0 frames per second: the browser's animation frames pace the loop.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
