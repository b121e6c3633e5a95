#pragma once
// Runs an automation script frame by frame. One command per line; "#" starts a comment.
//   wait N                  frames            wait-seconds S     game seconds
//   press X Y / drag X Y / release X Y        pointer at a point of the 1125 x 2436 canvas (y up)
//   swipe DIR [X Y]         a drag towards a screen diagonal: upper-left, lower-left,
//                           upper-right, lower-right (or the board names Upper, Left, Right, Lower)
//   click PATH              clicks the button at an object path
//   key NAME / back         a key press (Left, Right, Up, Down, A..Z, Return, Escape) / the back key
//   print PATH              one JSON line: active state, position, text, image fill
//   screenshot FILE         a PNG of the frame   quit
// Game code adds commands through ScriptCommands. Every input command takes one frame.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/util/Math.h"

class ScriptRunner {
public:
    // Reads the script; false (logged) when it cannot be read.
    bool Load(const std::string& filePath);
    void LoadText(const std::string& text);
    // Called before each frame: runs commands until one waits. False once the script asks to quit
    // or has failed.
    bool BeforeFrame();
    bool IsFinished() const {
        return _lines.empty() && _pointerSteps.empty() && _waitFrames == 0 && _waitUntilTime < 0;
    }
    bool HasFailed() const { return _hasFailed; }
    // A screenshot the script asked for, taken by the app after the frame.
    std::string TakePendingScreenshot();
    bool HasPendingScreenshot() const;

    static void RegisterBuiltinCommands();
    // Canvas point (1125 x 2436, y up) -> screen pixels of the game view.
    static Vec2 CanvasToScreen(Vec2 canvas);

    // One pointer event of a swipe, at a canvas point.
    struct PointerStep {
        InputEvent::Type type;
        Vec2 canvas;
    };

private:
    bool RunLine(const std::string& line);
    std::deque<std::string> _lines;
    std::deque<PointerStep> _pointerSteps;
    int _lineNumber = 0;
    int _waitFrames = 0;
    double _waitUntilTime = -1;
    bool _hasFailed = false;
    bool _isQuit = false;
};
