// STAND-IN for the web build until the SQLite store builds for the web: the same interface and
// in-memory mirror, written through to a JSON file beside the store's path (replaced whole
// through a temporary file and a rename, so a set of texts lands all or nothing), then the data
// folder is synced to browser storage.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/io/Preferences.h"
#include "engine/io/WebStorageSync.h"
#include "engine/util/Log.h"

namespace {
using Value = std::variant<int, float, std::string>;

std::string StandInPath(const std::string& storePath) {
    const size_t dot = storePath.rfind('.');
    const size_t slash = storePath.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? storePath.substr(0, dot) : storePath) + ".web.json";
}
}  // namespace

struct Preferences::Impl {
    std::string filePath;  // the store's path as opened (empty: in memory)
    std::string jsonPath;
    std::unordered_map<std::string, Value> values;

    bool Load(std::string& message) {
        std::ifstream in(jsonPath, std::ios::binary);
        if (!in) return true;  // a first start
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (!doc.is_object()) {
            message = "damaged store; it starts empty";
            return true;
        }
        for (const auto& [key, entry] : doc.items()) {
            if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) continue;
            const nlohmann::json& v = entry["v"];
            const int type = entry["t"].is_number_integer() ? entry["t"].get<int>() : -1;
            if (type == 0 && v.is_number_integer()) values[key] = v.get<int>();
            else if (type == 1 && v.is_number()) values[key] = v.get<float>();
            else if (type == 2 && v.is_string()) values[key] = v.get<std::string>();
        }
        return true;
    }

    void Save() {
        if (filePath.empty()) return;
        nlohmann::json doc = nlohmann::json::object();
        for (const auto& [key, value] : values) {
            if (auto* i = std::get_if<int>(&value)) doc[key] = {{"t", 0}, {"v", *i}};
            else if (auto* f = std::get_if<float>(&value)) doc[key] = {{"t", 1}, {"v", *f}};
            else doc[key] = {{"t", 2}, {"v", std::get<std::string>(value)}};
        }
        const std::string temp = jsonPath + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            if (!out) {
                Log::Error("PREFS: [" + jsonPath + "] cannot be written; the values stay in memory");
                return;
            }
        }
        if (std::rename(temp.c_str(), jsonPath.c_str()) != 0) {
            Log::Error("PREFS: [" + jsonPath + "] cannot be replaced; the values stay in memory");
            return;
        }
        WebStorageSync::Request();
    }

    bool IsTooLong(const std::string& key, const std::string& value) const {
        if (value.size() <= kMaxValueLength) return false;
        Log::Error("PREFS: [" + jsonPath + "] \"" + key + "\" is " + std::to_string(value.size()) +
                   " bytes, beyond the bound; not kept");
        return true;
    }
};

Preferences& Preferences::GetSharedInstance() {
    static Preferences instance;
    return instance;
}

Preferences::~Preferences() { delete _impl; }

bool Preferences::Open(const std::string& filePath) {
    Close();
    if (!_impl) _impl = new Impl();
    Impl& impl = *_impl;
    std::unordered_map<std::string, Value> pending = std::move(impl.values);
    impl.values.clear();
    impl.filePath = filePath;
    impl.jsonPath = StandInPath(filePath);
    std::string message;
    impl.Load(message);
    if (!message.empty()) Log::Error("PREFS: [" + impl.jsonPath + "] " + message);
    // Values set before the store was opened are newer than the file's.
    for (auto& [key, value] : pending) impl.values[key] = std::move(value);
    if (!pending.empty()) impl.Save();
    return true;
}

void Preferences::Close() {
    if (!_impl || _impl->filePath.empty()) return;
    _impl->filePath.clear();
    _impl->values.clear();
}

bool Preferences::IsOpen() const { return _impl && !_impl->filePath.empty(); }

const std::string& Preferences::GetFilePath() const {
    static const std::string kNone;
    return _impl ? _impl->filePath : kNone;
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    if (!_impl) return defaultValue;
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    if (!_impl) return defaultValue;
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!_impl) return defaultValue;
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    if (!_impl) _impl = new Impl();
    _impl->values[key] = value;
    _impl->Save();
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!_impl) _impl = new Impl();
    _impl->values[key] = value;
    _impl->Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    if (!_impl) _impl = new Impl();
    if (_impl->IsTooLong(key, value)) return;
    _impl->values[key] = value;
    _impl->Save();
}

void Preferences::SetStrings(const StringList& values) {
    if (!_impl) _impl = new Impl();
    for (const auto& [key, value] : values)
        if (_impl->IsTooLong(key, value)) return;
    for (const auto& [key, value] : values) _impl->values[key] = value;
    _impl->Save();
}

bool Preferences::HasKey(const std::string& key) const { return _impl && _impl->values.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) {
    if (!_impl) return;
    _impl->values.erase(key);
    _impl->Save();
}

void Preferences::DeleteAll() {
    if (!_impl) return;
    _impl->values.clear();
    _impl->Save();
}
