#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
// strtof: the web's standard library has no floating-point from_chars.
bool ParseNumber(const std::string& text, float& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}
}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") _isHelp = true;
        else if (a == "--version") _isVersion = true;
        else if (a == "--headless") _isHeadless = true;
        else if (a == "--dev") _isDeveloperMode = true;
        else if (a == "--timing") _isTiming = true;
        else if (a == "--no-tutorial") _isNoTutorial = true;
        else if (a == "--data-dir") {
            if (!value(_dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(_assetsDir)) return false;
        } else if (a == "--settings") {
            if (!value(_settingsFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(_screenshotFile)) return false;
        } else if (a == "--script") {
            if (!value(_scriptFile)) return false;
        } else if (a == "--scene") {
            if (!value(_scene)) return false;
        } else if (a == "--seed") {
            uint32_t seed = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, seed)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return false;
            }
            _seed = seed;
        } else if (a == "--date") {
            if (!value(v)) return false;
            if (v.size() != 10 || v[4] != '-' || v[7] != '-' || !ParseNumber(v.substr(0, 4), _dateYear) ||
                !ParseNumber(v.substr(5, 2), _dateMonth) || !ParseNumber(v.substr(8, 2), _dateDay) || _dateYear < 1 ||
                _dateMonth < 1 || _dateMonth > 12 || _dateDay < 1 || _dateDay > 31) {
                error = "--date needs YYYY-MM-DD, not \"" + v + "\"";
                _dateYear = _dateMonth = _dateDay = 0;
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, _frames) || _frames < 0) {
                error = "--frames needs a whole number, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--window") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), _windowWidth) ||
                !ParseNumber(v.substr(x + 1), _windowHeight) || _windowWidth <= 0 || _windowHeight <= 0) {
                error = "--window needs WIDTHxHEIGHT, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--safe-area") {
            if (!value(v)) return false;
            size_t comma = v.find(',');
            if (comma == std::string::npos || !ParseNumber(v.substr(0, comma), _safeAreaTop) ||
                !ParseNumber(v.substr(comma + 1), _safeAreaBottom) || !(_safeAreaTop >= 0 && _safeAreaTop <= 400) ||
                !(_safeAreaBottom >= 0 && _safeAreaBottom <= 400)) {
                error = "--safe-area needs TOP,BOTTOM in points from 0 to 400, not \"" + v + "\"";
                _safeAreaTop = _safeAreaBottom = 0;
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    return true;
}

std::string CommandLine::GetUsage() {
    return "usage: quillby [options]\n"
           "  --help              this text\n"
           "  --version           the version\n"
           "  --headless          no window and no sound\n"
           "  --dev               developer mode (developer keys, screens and script commands)\n"
           "  --data-dir DIR      the player's data folder (default $XDG_DATA_HOME/quillby)\n"
           "  --assets DIR        the assets folder\n"
           "  --settings FILE     the deployment settings file (JSON)\n"
           "  --seed N            seeds the random generator\n"
           "  --date YYYY-MM-DD   the local date the game runs on (the time of day stays real)\n"
           "  --frames N          quits after N frames\n"
           "  --timing            prints start-to-first-frame time and CPU per frame at exit\n"
           "  --screenshot FILE   writes a PNG of the last frame\n"
           "  --script FILE       drives the game from an automation script (fixed 1/60 s frames)\n"
           "  --scene NAME        starts in this scene instead of the start-up scene (GameScene: straight\n"
           "                      into the game as a returning player)\n"
           "  --no-tutorial       with --dev and --scene GameScene: the first-play tutorial counts as cleared\n"
           "  --window WxH        the window's size in pixels this run (otherwise the last size and\n"
           "                      position, kept in the data folder, or a size that fits the desktop)\n"
           "  --safe-area T,B     safe-area insets at the top and bottom in points (1 pt = 3 px of the\n"
           "                      1125 x 2436 canvas), as a phone's notch and home indicator take\n";
}
