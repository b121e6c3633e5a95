#pragma once
// The quillby program: reads the options and settings, opens the data folder and preferences,
// the window (or runs headless), and runs the frame loop until quit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"

class ScriptRunner;
class Window;

class App {
public:
    App();
    ~App();
    // The exit code: 0 on success, 1 on a failed start or script, 2 on bad options.
    // Run is Begin, RunFrame until it answers false, then End.
    int Run(const std::vector<std::string>& args);
    // Reads the options and starts the game; false when there is nothing to run (help, version,
    // bad options, a failed start): End then gives the exit code.
    bool Begin(const std::vector<std::string>& args);
    // One frame of the loop (events, script, engine step, screenshot, pacing on the desktop);
    // false once the run is over. The web page calls it once per animation frame, or several
    // times for a script, drawing only the last (isDrawn false: the frame runs undrawn, unless
    // the script takes a screenshot of it).
    bool RunFrame(bool isDrawn = true);
    // Ends the run (the final screenshot, timing, saving as going to the background does) and
    // gives the exit code; once only.
    int End();
    // True while an automation script drives the run (--script).
    bool IsScripted() const { return _script != nullptr; }
    // Takes the script's and --screenshot's pictures instead of the renderer (the web page takes
    // them from its canvas); true when taken.
    void SetScreenshotTaker(std::function<bool(const std::string& file)> taker);

    // The scene shown first when --scene does not name one ("CIScene", the start-up scene).
    static void SetStartScene(std::string name);
    // The scene this run starts in (the default or --scene); set before the game's setup runs.
    static const std::string& GetStartScene();
    // This run's options (valid from the start of Run).
    static const CommandLine& GetOptions();
    // Hook for game code: called once after the engine is ready and before the first scene.
    static void SetGameSetup(bool (*setup)());

private:
    bool Start();
    void Shutdown();
    bool SaveScreenshot(const std::string& file);
    // --timing: notes the end of a frame; prints the figures at exit.
    void NoteFrameTiming(int frames);
    void PrintTiming() const;

    CommandLine _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<ScriptRunner> _script;
    int _exitCode = 0;
    double _startSeconds = 0;       // steady clock at Run
    double _firstFrameSeconds = 0;  // from Run to the end of the first frame
    double _measureCpuSeconds = 0;  // process CPU time when per-frame measuring began
    double _measureWallSeconds = 0;
    double _cpuPerFrameSeconds = 0, _wallPerFrameSeconds = 0;
    int _measureFromFrame = 0;
    bool _isFrameFailed = false;
    bool _isShutdownDue = false;  // the start was tried: End shuts down
    bool _isLooping = false;      // started: frames run
    bool _isFixedFrames = false;  // 1/60 s frames (scripts, headless)
    double _lastFrameSeconds = 0;
    int _frames = 0;
    std::function<bool(const std::string&)> _screenshotTaker;
};
