// A small page program for the browser checks of the HTTP client and the preferences store
// (tests/web-io/check.mjs drives it): the page calls the exported functions; every result goes
// back to the page as one JSON object through Module.onCheckResult. The frame loop polls the HTTP
// client as the game's frames do.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "catalogue/RideManager.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Preferences.h"
#include "engine/util/Log.h"
#include "engine/util/XmlDocument.h"

EM_JS(void, quillby_check_report, (const char* json), {
    if (Module.onCheckResult) Module.onCheckResult(JSON.parse(UTF8ToString(json)));
});

namespace {
// The slowest Poll that handed nothing over, and the slowest that did (the time its callbacks
// spent reporting to the page left out).
double gSlowestIdlePollMs = 0;
double gSlowestHandOverPollMs = 0;

double gReportMs = 0;  // time spent reporting to the page, to leave out of the Poll figures

void Report(const nlohmann::json& result) {
    const double start = emscripten_get_now();
    quillby_check_report(result.dump().c_str());
    gReportMs += emscripten_get_now() - start;
}

void Frame() {
    const size_t active = HttpClient::GetActiveCount();
    gReportMs = 0;
    const double start = emscripten_get_now();
    HttpClient::Poll();
    const double took = emscripten_get_now() - start - gReportMs;
    double& slowest = HttpClient::GetActiveCount() < active ? gSlowestHandOverPollMs : gSlowestIdlePollMs;
    slowest = std::max(slowest, took);
}

nlohmann::json Describe(const std::string& name, const HttpRequest& request) {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [key, value] : request.GetResponseHeaders()) headers[key] = value;
    return {{"name", name},
            {"done", request.IsDone()},
            {"success", request.IsSuccess()},
            {"status", request.GetStatusCode()},
            {"error", request.GetError()},
            {"cancelled", request.IsCancelled()},
            {"text", request.GetResponseText().substr(0, 2000)},
            {"textLength", request.GetResponseText().size()},
            {"headers", headers}};
}
}  // namespace

extern "C" {
// Starts a request; its callback reports it. method: "GET", "POST" (raw body) or "FORM" (body
// "a=1&b=2" sent as form fields). maxReply 0 keeps the client's bound.
EMSCRIPTEN_KEEPALIVE void webio_http(const char* name, const char* method, const char* url, const char* body,
                                     float timeout, int maxReply) {
    HttpClient::SetMaxReplyBytes(maxReply > 0 ? static_cast<size_t>(maxReply) : HttpClient::kDefaultMaxReplyBytes);
    const std::string tag = name;
    auto callback = [tag](HttpRequest& request) { Report(Describe(tag, request)); };
    const std::string kind = method;
    HttpHeaderList headers = {{"X-Api-Key", "key-1"}, {"Cookie", "never=sent"}};
    if (kind == "GET") {
        HttpClient::Get(url, headers, callback, timeout);
    } else if (kind == "FORM") {
        HttpHeaderList fields;
        std::string text = body;
        for (size_t start = 0; start < text.size();) {
            size_t end = std::min(text.find('&', start), text.size());
            const std::string pair = text.substr(start, end - start);
            const size_t equals = pair.find('=');
            fields.emplace_back(pair.substr(0, equals), equals == std::string::npos ? "" : pair.substr(equals + 1));
            start = end + 1;
        }
        HttpClient::PostForm(url, fields, headers, callback, timeout);
    } else {
        HttpClient::PostRaw(url, body, "application/json", headers, callback, timeout);
    }
}

// Starts a request and cancels it at once; reports what the request says, and later (from the
// page) whether its callback ever ran.
EMSCRIPTEN_KEEPALIVE void webio_http_cancel(const char* name, const char* url) {
    const std::string tag = name;
    const size_t activeBefore = HttpClient::GetActiveCount();
    HttpRequestPtr request = HttpClient::Get(url, {}, [tag](HttpRequest& r) {
        nlohmann::json late = Describe(tag + ":late-callback", r);
        Report(late);
    });
    request->Cancel();
    nlohmann::json result = Describe(tag, *request);
    result["activeBefore"] = activeBefore;
    result["active"] = HttpClient::GetActiveCount();
    Report(result);
}

EMSCRIPTEN_KEEPALIVE void webio_report_poll() {
    Report({{"name", "poll"},
            {"slowestIdlePollMs", gSlowestIdlePollMs},
            {"slowestHandOverPollMs", gSlowestHandOverPollMs},
            {"cookieHeldByTransport", HttpClient::IsCookieHeldByTransport()}});
}

EMSCRIPTEN_KEEPALIVE int webio_prefs_open(const char* path) {
    return Preferences::GetSharedInstance().Open(path) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int webio_prefs_set(const char* key, const char* value) {
    return Preferences::GetSharedInstance().SetString(key, value) ? 1 : 0;
}

// A settled turn as the game saves it: the record and the undo history in one transaction,
// each carrying the turn's number and some bulk. 1 when the store took it.
EMSCRIPTEN_KEEPALIVE int webio_prefs_turn(int turn, int bulk) {
    const std::string padding(static_cast<size_t>(std::max(0, bulk)), static_cast<char>('a' + turn % 26));
    const std::string text = "turn " + std::to_string(turn) + " " + padding;
    return Preferences::GetSharedInstance().SetStrings({{"GameData", text}, {"PrevData", text}}) ? 1 : 0;
}

// Reports the stored values of the keys given as "a,b,c" (texts cut to their first 40 characters).
EMSCRIPTEN_KEEPALIVE void webio_prefs_report(const char* keys) {
    nlohmann::json values = nlohmann::json::object();
    const std::string list = keys;
    Preferences& prefs = Preferences::GetSharedInstance();
    for (size_t start = 0; start <= list.size();) {
        size_t end = std::min(list.find(',', start), list.size());
        const std::string key = list.substr(start, end - start);
        if (!key.empty())
            values[key] = prefs.HasKey(key) ? nlohmann::json(prefs.GetString(key).substr(0, 40)) : nullptr;
        start = end + 1;
    }
    Report({{"name", "prefs"}, {"open", prefs.IsOpen()}, {"values", values}});
}
}

extern "C" {
// Reads a ride catalogue text; reports every value it holds, or the load error.
EMSCRIPTEN_KEEPALIVE void webio_catalogue(const char* text) {
    RideManager rides;
    nlohmann::json result = {
        {"name", "catalogue"}, {"ok", rides.LoadFromText(text, "check")}, {"error", rides.GetLoadError()}};
    nlohmann::json skins = nlohmann::json::array();
    for (int tier = 1; rides.IsLoaded() && tier <= rides.GetRideCount(); ++tier) {
        for (int skin = 0; skin < rides.GetSkinCount(tier); ++skin) {
            nlohmann::json levels = nlohmann::json::array();
            for (int level = 1; level <= rides.GetSkinMaxLevel(); ++level)
                levels.push_back({rides.GetRequiredSkinCount(tier, skin, level),
                                  rides.GetRideFeePercentage(tier, skin, level),
                                  rides.GetRideSkillPoint(tier, skin, level)});
            skins.push_back({{"tier", tier},
                             {"name", rides.GetRideName(tier, skin)},
                             {"rarity", static_cast<int>(rides.GetRideSkinRarity(tier, skin))},
                             {"levels", levels}});
        }
    }
    result["skins"] = skins;
    Report(result);
}

// Reads a string table text as the localization manager does; reports its ids and texts in
// order, or the fault.
EMSCRIPTEN_KEEPALIVE void webio_string_table(const char* text) {
    XmlDocument document;
    nlohmann::json result = {{"name", "table"},
                             {"ok", document.Parse(text)},
                             {"error", document.GetError()},
                             {"line", document.GetErrorLine()}};
    nlohmann::json entries = nlohmann::json::array();
    if (const XmlNode* table = result["ok"].get<bool>() ? document.FindPath("text/VANTOR") : nullptr)
        for (const XmlNode* node = table->first_node(); node; node = node->next_sibling())
            if (XmlDocument::IsElement(node))
                entries.push_back({std::string(XmlDocument::Name(node)), std::string(XmlDocument::ChildValue(node))});
    result["entries"] = entries;
    Report(result);
}
}

int main() {
    Log::AddSink([](bool isError, const std::string& line) {
        Report({{"name", "log"}, {"isError", isError}, {"line", line}});
    });
    emscripten_set_main_loop(&Frame, 0, 0);
    Report({{"name", "ready"}});
    return 0;
}
