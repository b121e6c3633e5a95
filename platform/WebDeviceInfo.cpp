#include "platform/WebDeviceInfo.h"

#include <emscripten.h>

#include <vector>

#include "engine/util/Log.h"

namespace {
// clang-format off
// 0: navigator.languages joined by commas; 1: the user agent; 2: navigator.platform. Returns
// the UTF-8 length (the text is cut to size - 1 bytes).
EM_JS(int, quillby_browser_text, (int which, char* out, int size), {
    var text = "";
    try {
        if (which == 0) text = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""]).join(",");
        else if (which == 1) text = navigator.userAgent || "";
        else text = navigator.platform || "";
    } catch (e) {
        text = "";
    }
    stringToUTF8(text, out, size);
    return lengthBytesUTF8(text);
});

EM_JS(int, quillby_open_in_new_tab, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener');
        return 1;
    } catch (e) {
        console.error('DeviceInfo: cannot open a link: ' + e);
        return 0;
    }
});
// clang-format on

std::string BrowserText(int which) {
    std::vector<char> buffer(1024);
    int length = quillby_browser_text(which, buffer.data(), static_cast<int>(buffer.size()));
    if (length >= static_cast<int>(buffer.size())) {
        buffer.resize(static_cast<size_t>(length) + 1);
        quillby_browser_text(which, buffer.data(), static_cast<int>(buffer.size()));
    }
    return buffer.data();
}
}  // namespace

WebDeviceInfo::WebDeviceInfo()
    : _store({}, {}, [](const std::string& url) { return quillby_open_in_new_tab(url.c_str()) != 0; }),
      _systemLanguage(LanguageFromList(BrowserText(0))),
      _deviceModel(ModelFromUserAgent(BrowserText(1))) {
    const std::string platform = BrowserText(2);
    _operatingSystem = platform.empty() ? "Web" : "Web " + platform;
}

std::string WebDeviceInfo::ModelFromUserAgent(const std::string& userAgent) {
    const size_t open = userAgent.find('(');
    const size_t close = open == std::string::npos ? std::string::npos : userAgent.find(')', open);
    std::string model = close == std::string::npos ? userAgent : userAgent.substr(open + 1, close - open - 1);
    if (model.size() > 200) model.resize(200);
    return model.empty() ? "Browser" : model;
}

SystemLanguage WebDeviceInfo::LanguageFromList(const std::string& commaSeparated) {
    size_t start = 0;
    while (start <= commaSeparated.size()) {
        size_t end = commaSeparated.find(',', start);
        if (end == std::string::npos) end = commaSeparated.size();
        const std::string tag = commaSeparated.substr(start, end - start);
        if (!tag.empty()) {
            const SystemLanguage language = DesktopDeviceInfo::LanguageFromLocale(tag);
            if (language != SystemLanguage::Unknown) return language;
        }
        start = end + 1;
    }
    return SystemLanguage::Unknown;
}

void WebDeviceInfo::Log(const std::string& line) { ::Log::Info("DeviceInfo: " + line); }
