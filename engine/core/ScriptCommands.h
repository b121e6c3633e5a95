#pragma once
// Commands of the automation script that drives a running game frame by frame. The app
// registers the basic ones (wait, press, click, print, screenshot, quit); game code adds its own
// (developer mode only). A command gets its arguments split at spaces and writes its answer
// through the printer as one JSON line.
#include <functional>
#include <string>
#include <vector>

class ScriptCommands {
public:
    // Answer of a command: ok, or an error text for the log; a command may ask to wait frames.
    struct Result {
        bool _isOk = true;
        std::string _error;
        int _waitFrames = 0;
        float _waitSeconds = 0;
        bool _isQuit = false;
        static Result Ok() { return {}; }
        static Result Fail(std::string error) { return {false, std::move(error)}; }
    };
    using Handler = std::function<Result(const std::vector<std::string>& args)>;

    static void Register(const std::string& name, Handler handler, const std::string& usage = "");
    static bool Has(const std::string& name);
    static void Clear();  // forgets every command (tests)
    static Result Run(const std::string& name, const std::vector<std::string>& args);
    static std::vector<std::string> GetUsageLines();
    // Where answers go (stdout by default).
    static void Print(const std::string& jsonLine);
    static void SetPrinter(std::function<void(const std::string&)> printer);
};
