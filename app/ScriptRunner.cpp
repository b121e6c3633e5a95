#include "app/ScriptRunner.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace {
constexpr float kCanvasWidth = 1125, kCanvasHeight = 2436;
// Longest wait a line may ask for: a day of frames at 60 fps, or of game seconds.
constexpr float kMaxWaitFrames = 86400.0f * 60.0f;
constexpr float kMaxWaitSeconds = 86400.0f;
// A single slot, filled by the "screenshot" command and emptied after the frame by the caller of
// TakePendingScreenshot. Empty means nothing is due.
std::string gPendingScreenshot;
// Pointer steps of the running script's swipe, fed one per frame.
std::deque<ScriptRunner::PointerStep>* gPointerSteps = nullptr;

// Words separated by spaces; a word in double quotes may hold spaces ("Scroll View/Viewport").
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> parts;
    std::istringstream ss(line);
    std::string p;
    while (ss >> std::quoted(p)) parts.push_back(p);
    return parts;
}

// strtof, not std::from_chars: the web build's libc++ has no floating-point from_chars. Both
// round correctly, so the numbers read are the same; words from Split hold no spaces.
bool ToFloat(const std::string& s, float& out) {
    if (s.empty() || s[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(s.c_str(), &end);
    if (errno == ERANGE || end != s.c_str() + s.size()) return false;
    out = value;
    return true;
}

// Reads two numbers starting at index "at". On failure "out" may already hold a new x, so use it
// only after true.
bool ReadPoint(const std::vector<std::string>& args, size_t at, Vec2& out) {
    return args.size() >= at + 2 && ToFloat(args[at], out.x) && ToFloat(args[at + 1], out.y);
}

const std::pair<const char*, Key> kKeys[] = {
    {"Left", Key::Left},     {"Right", Key::Right},         {"Up", Key::Up},
    {"Down", Key::Down},     {"Return", Key::Return},       {"Enter", Key::Return},
    {"Escape", Key::Escape}, {"Space", Key::Space},         {"Back", Key::Back},
    {"Tab", Key::Tab},       {"Backspace", Key::Backspace},
};

// Tries the table, then one capital letter, one digit, and F1 to F12. A lone "F" is the letter, as
// the letter test comes first. "F5" becomes F1 + 5 - 1, and "F13" fails. The sums rely on letters,
// digits and function keys each being consecutive in the Key enum.
bool ParseKey(const std::string& name, Key& key) {
    for (auto& [n, k] : kKeys)
        if (name == n) {
            key = k;
            return true;
        }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        key = static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        key = static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
        return true;
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12) {
            key = static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
            return true;
        }
    }
    return false;
}

using R = ScriptCommands::Result;
// Lets one frame run before the next line, so the game can handle the queued input first.
R WaitOneFrame() {
    R r;
    r._waitFrames = 1;
    return r;
}

// The script gives canvas coordinates, converted here to screen coordinates, so scripts don't
// depend on the window size.
R PointerCommand(InputEvent::Type type, const std::vector<std::string>& args) {
    Vec2 p;
    if (!ReadPoint(args, 0, p)) return R::Fail("needs X Y");
    Input::QueuePointer(type, ScriptRunner::CanvasToScreen(p));
    return WaitOneFrame();
}
}  // namespace

Vec2 ScriptRunner::CanvasToScreen(Vec2 canvas) {
    // The same mapping as the UI canvas: scaled by the height, centred across.
    return Canvas::CanvasToScreenPoint(canvas);
}

void ScriptRunner::RegisterBuiltinCommands() {
    ScriptCommands::Register(
        "press", [](auto& a) { return PointerCommand(InputEvent::Type::PointerDown, a); }, "press X Y");
    ScriptCommands::Register(
        "drag", [](auto& a) { return PointerCommand(InputEvent::Type::PointerMove, a); }, "drag X Y");
    ScriptCommands::Register(
        "release", [](auto& a) { return PointerCommand(InputEvent::Type::PointerUp, a); }, "release X Y");
    ScriptCommands::Register(
        "swipe",
        [](const std::vector<std::string>& a) {
            if (a.empty()) return R::Fail("needs a direction");
            // Board directions name the screen diagonals: Upper is up-left, Left down-left,
            // Right up-right, Lower down-right.
            static const std::pair<const char*, Vec2> kDirs[] = {
                {"upper-left", {-1, 1}}, {"Upper", {-1, 1}}, {"lower-left", {-1, -1}}, {"Left", {-1, -1}},
                {"upper-right", {1, 1}}, {"Right", {1, 1}},  {"lower-right", {1, -1}}, {"Lower", {1, -1}},
            };
            Vec2 dir{0, 0};
            for (auto& [n, d] : kDirs)
                if (a[0] == n) dir = d;
            if (dir == Vec2{0, 0}) return R::Fail("unknown direction \"" + a[0] + "\"");
            Vec2 from{kCanvasWidth / 2, kCanvasHeight / 2};
            if (a.size() >= 3 && !ReadPoint(a, 1, from)) return R::Fail("bad start point");
            Vec2 to = from + dir * 240.0f;
            gPointerSteps->push_back({InputEvent::Type::PointerDown, from});
            for (int i = 1; i <= 6; ++i)
                gPointerSteps->push_back({InputEvent::Type::PointerMove, from + (to - from) * (i / 6.0f)});
            gPointerSteps->push_back({InputEvent::Type::PointerUp, to});
            return R::Ok();
        },
        "swipe upper-left|lower-left|upper-right|lower-right [X Y]");
    ScriptCommands::Register(
        "key",
        [](const std::vector<std::string>& a) {
            Key k;
            if (a.empty() || !ParseKey(a[0], k)) return R::Fail("unknown key");
            Input::QueueKey(k);
            return WaitOneFrame();
        },
        "key NAME");
    ScriptCommands::Register("back", [](auto&) {
        Input::QueueKey(Key::Escape);
        return WaitOneFrame();
    });
    ScriptCommands::Register(
        "click",
        [](const std::vector<std::string>& a) {
            if (a.empty()) return R::Fail("needs a path");
            // Quiet lookup: a script names any path, and a missing one fails the script line.
            GameObject* o = GameObject::FindGlobal(a[0]);
            if (!o) return R::Fail("not found: \"" + a[0] + "\"");
            if (!o->IsActiveInHierarchy()) return R::Fail("\"" + a[0] + "\" is not active");
            for (auto& c : o->GetComponents())
                if (c->IsActiveAndEnabled() && c->ScriptClick()) return WaitOneFrame();
            return R::Fail("\"" + a[0] + "\" has no clickable button");
        },
        "click PATH");
    ScriptCommands::Register(
        "print",
        [](const std::vector<std::string>& a) {
            if (a.empty()) return R::Fail("needs a path");
            nlohmann::ordered_json out;
            out["path"] = a[0];
            // Quiet lookup: whether the object exists is part of what is printed.
            GameObject* o = GameObject::FindGlobal(a[0]);
            out["found"] = o != nullptr;
            if (o) {
                out["active"] = o->IsActiveInHierarchy();
                Vec3 w = o->GetWorldPosition();
                Vec3 l = o->GetLocalPosition();
                out["position"] = {w.x, w.y, w.z};
                out["localPosition"] = {l.x, l.y, l.z};
                for (auto& c : o->GetComponents()) c->Describe(out);
            }
            // Texts on screen may hold any bytes: those that are not UTF-8 print replaced.
            ScriptCommands::Print(out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
            return R::Ok();
        },
        "print PATH");
    ScriptCommands::Register(
        "screen-rect",
        [](const std::vector<std::string>& a) {
            if (a.empty()) return R::Fail("needs a path");
            // Where a UI element is on the screen, so that a driver outside the game (a browser
            // test) can touch it where a player would.
            GameObject* o = GameObject::FindGlobal(a[0]);
            auto* rect = o ? o->GetComponent<RectTransform>() : nullptr;
            if (!rect) return R::Fail("no UI element at \"" + a[0] + "\"");
            const Rect r = rect->GetScreenRect();
            nlohmann::ordered_json out;
            out["path"] = a[0];
            out["active"] = o->IsActiveInHierarchy();
            out["screenRect"] = {r.x, r.y, r.w, r.h};
            ScriptCommands::Print(out.dump());
            return R::Ok();
        },
        "screen-rect PATH");
    ScriptCommands::Register(
        "screenshot",
        [](const std::vector<std::string>& a) {
            if (a.empty()) return R::Fail("needs a file");
            gPendingScreenshot = a[0];
            return WaitOneFrame();
        },
        "screenshot FILE");
    ScriptCommands::Register("quit", [](auto&) {
        R r;
        r._isQuit = true;
        return r;
    });
}

bool ScriptRunner::Load(const std::string& filePath) {
    std::ifstream in(filePath);
    if (!in) {
        Log::Error("SCRIPT: [" + filePath + "] cannot be read");
        _hasFailed = true;
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    LoadText(ss.str());
    return true;
}

// Adds to the lines already queued. Blank lines are kept, so the numbers in error messages match
// the file.
void ScriptRunner::LoadText(const std::string& text) {
    std::istringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) _lines.push_back(line);
}

std::string ScriptRunner::TakePendingScreenshot() { return std::exchange(gPendingScreenshot, {}); }
bool ScriptRunner::HasPendingScreenshot() const { return !gPendingScreenshot.empty(); }

// False means the run should stop, on a quit or a failure. True means run the frame, and that
// includes a script with no lines left, so the caller has to check for the end separately.
bool ScriptRunner::BeforeFrame() {
    if (_isQuit || _hasFailed) return false;
    // "wait 3" set before a frame lets that frame and two more run: the count falls to 2 and 1,
    // which return here, and at 0 the next line runs.
    if (_waitFrames > 0 && --_waitFrames > 0) return true;
    // A negative time means no timed wait is active. The small margin keeps rounding in the summed
    // frame times from costing an extra frame.
    if (_waitUntilTime >= 0) {
        if (Time::GetTime() + 1e-6 < _waitUntilTime) return true;
        _waitUntilTime = -1;
    }
    while (true) {
        // Checked before the next line is read, so a swipe finishes before the script moves on.
        if (!_pointerSteps.empty()) {
            // Like a press/drag/release line: the step goes in and takes one frame.
            Input::QueuePointer(_pointerSteps.front().type, CanvasToScreen(_pointerSteps.front().canvas));
            _pointerSteps.pop_front();
            _waitFrames = 1;
            return true;
        }
        if (_lines.empty()) return true;
        std::string line = _lines.front();
        _lines.pop_front();
        ++_lineNumber;
        if (!RunLine(line)) return false;
        if (_isQuit) return false;
        // Lines that ask for no time run together before the same frame; "wait 0" is one of them.
        if (_waitFrames > 0 || _waitUntilTime >= 0) return true;
    }
}

// Runs one line and returns false if it failed. Everything from the first # is dropped, so no
// argument can contain that sign, and a line left empty counts as success.
bool ScriptRunner::RunLine(const std::string& raw) {
    std::string line = raw.substr(0, raw.find('#'));
    auto parts = Split(line);
    if (parts.empty()) return true;
    std::string name = parts[0];
    std::vector<std::string> args(parts.begin() + 1, parts.end());
    if (name == "wait" || name == "wait-seconds") {
        float v = 0;
        // The upper limit for frames, 5,184,000, is exact in a float and fits an int, so the cast
        // below can't overflow.
        const float high = name == "wait" ? kMaxWaitFrames : kMaxWaitSeconds;
        // Written so that NaN fails too.
        if (args.empty() || !ToFloat(args[0], v) || !(v >= 0 && v <= high)) {
            Log::Error("SCRIPT: line " + std::to_string(_lineNumber) + ": " + name + " needs a number from 0 to " +
                       std::to_string(static_cast<long>(high)));
            _hasFailed = true;
            return false;
        }
        // Fractions are cut off: "wait 2.9" waits two frames. For seconds, a value of 0 still lets
        // one frame pass, because the end time is then set and no longer negative.
        if (name == "wait") _waitFrames = static_cast<int>(v);
        else _waitUntilTime = Time::GetTime() + v;
        return true;
    }
    gPointerSteps = &_pointerSteps;
    ScriptCommands::Result r;
    try {
        r = ScriptCommands::Run(name, args);
    } catch (const std::exception& e) {
        // A command that breaks fails its line, like any other failure of the script.
        r = R::Fail(e.what());
    }
    // Reached after a caught exception too, so the pointer doesn't outlast the command.
    gPointerSteps = nullptr;
    if (!r._isOk) {
        Log::Error("SCRIPT: line " + std::to_string(_lineNumber) + ": " + name + ": " + r._error);
        _hasFailed = true;
        return false;
    }
    if (r._isQuit) _isQuit = true;
    // Replaces the old count, which is already used up when a line runs. A timed wait is set only
    // above zero, so a result without one leaves the marker at -1.
    _waitFrames = r._waitFrames;
    if (r._waitSeconds > 0) _waitUntilTime = Time::GetTime() + r._waitSeconds;
    return true;
}
