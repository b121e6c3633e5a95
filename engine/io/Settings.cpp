#include "engine/io/Settings.h"

#include <fstream>
#include <sstream>

#include "engine/util/Log.h"

namespace {
nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}
const nlohmann::json* Find(const std::string& key) {
    auto& v = Values();
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}
}  // namespace

void Settings::SetDefaults(const nlohmann::json& values) {
    Values() = values.is_object() ? values : nlohmann::json::object();
}

bool Settings::LoadFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Log::Error("SETTINGS: [" + filePath + "] cannot be read; built-in values are used");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("SETTINGS: [" + filePath + "] is not a JSON object; built-in values are used");
        return false;
    }
    for (auto& [k, v] : doc.items()) Values()[k] = v;
    return true;
}

void Settings::Set(const std::string& key, const nlohmann::json& value) { Values()[key] = value; }

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
    auto* v = Find(key);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) {
    auto* v = Find(key);
    return v && v->is_number() ? v->get<float>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    auto* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

const nlohmann::json& Settings::GetAll() { return Values(); }
