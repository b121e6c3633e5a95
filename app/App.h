#pragma once
// The quillby program: reads the options and settings, opens the data folder and preferences,
// the window (or runs headless), and runs the frame loop until quit.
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
    int Run(const std::vector<std::string>& args);

    // The scene shown first when --scene does not name one.
    static void SetStartScene(std::string name);
    // Hook for game code: called once after the engine is ready and before the first scene.
    static void SetGameSetup(bool (*setup)());

private:
    bool Start();
    void Loop();
    void Shutdown();

    CommandLine _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<ScriptRunner> _script;
    int _exitCode = 0;
    bool _isFrameFailed = false;
};
