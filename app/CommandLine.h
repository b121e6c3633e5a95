#pragma once
// The options of the quillby program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool _isHelp = false;
    bool _isVersion = false;
    bool _isHeadless = false;
    bool _isDeveloperMode = false;
    std::string _dataDir;
    std::string _assetsDir;
    std::string _settingsFile;
    std::optional<uint32_t> _seed;
    // --date YYYY-MM-DD: the local calendar day the game believes it is (the clock keeps running
    // from the real time of day), e.g. to show the winter park in summer.
    int _dateYear = 0, _dateMonth = 0, _dateDay = 0;  // 0: today
    int _frames = 0;                                  // 0: run until quit
    bool _isTiming = false;                           // print start-to-first-frame and CPU per frame at exit
    std::string _screenshotFile;
    std::string _scriptFile;
    std::string _scene;
    bool _isNoTutorial = false;  // developer mode, with --scene: the first-play tutorial counts as cleared
    int _windowWidth = 0;        // 0: a size that fits the desktop
    int _windowHeight = 0;
    // --safe-area TOP,BOTTOM: safe-area insets in points (3 canvas units each) for testing a notch
    float _safeAreaTop = 0, _safeAreaBottom = 0;

    // Parses argv; false with an error text for an unknown option or a missing or bad value.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static std::string GetUsage();
};
