#include "engine/io/Settings.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/util/DeveloperMode.h"
#include "engine/util/JsonDepth.h"
#include "engine/util/Log.h"

namespace {
// A settings file is a few kilobytes; anything far larger is not one.
constexpr std::streamsize kMaxFileBytes = 1024 * 1024;
constexpr std::string_view kDevOnlyPrefix = "dev-only-";

struct SettingsState {
    nlohmann::json defaults = nlohmann::json::object();
    nlohmann::json values = nlohmann::json::object();
    std::set<std::string> reportedKeys;  // wrong-type keys already logged
};
SettingsState& State() {
    static SettingsState state;
    return state;
}
const nlohmann::json* Find(const nlohmann::json& in, const std::string& key) {
    auto it = in.find(key);
    return it == in.end() ? nullptr : &*it;
}

// The kind of value a setting holds, as a line names it.
const char* KindName(const nlohmann::json& value) {
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true or false";
    if (value.is_number_integer()) return "a whole number";
    if (value.is_number()) return "a number";
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    return "null";
}

// A whole number serves where a number is expected; otherwise the kinds must match.
bool IsSameKind(const nlohmann::json& value, const nlohmann::json& expected) {
    // With a default of 0.5 the value 1 passes, but with a default of 1 the value 0.5 does not.
    // Comparing names below puts signed and unsigned integers in one kind, which matters because
    // the parser stores 5 as unsigned.
    if (expected.is_number_float()) return value.is_number();
    return std::string(KindName(value)) == KindName(expected);
}

// Reads a setting of one kind: a value of another kind is logged once per key and the built-in
// default (or the caller's fallback) is used instead.
template <class T, class IsKind>
T Get(const std::string& key, const T& fallback, const char* expectedKind, IsKind isKind) {
    SettingsState& state = State();
    const nlohmann::json* value = Find(state.values, key);
    if (!value) return fallback;
    if (isKind(*value)) return value->get<T>();
    if (state.reportedKeys.insert(key).second)
        Log::Error("SETTINGS: \"" + key + "\" is " + KindName(*value) + " where " + expectedKind +
                   " is expected; the default is used");
    const nlohmann::json* builtIn = Find(state.defaults, key);
    return builtIn && isKind(*builtIn) ? builtIn->get<T>() : fallback;
}
// A file the game cannot use is moved aside to "<file>.damaged" (an older one is replaced), so
// it is kept for a person to look at and the next start does not read it again.
void SetAside(const std::string& filePath, const std::string& fault) {
    const std::string aside = filePath + ".damaged";
    std::error_code code;
    std::filesystem::rename(filePath, aside, code);
    if (code)
        Log::Error("SETTINGS: [" + filePath + "] " + fault +
                   "; built-in values are used (the file cannot be set aside: " + code.message() + ")");
    else Log::Error("SETTINGS: [" + filePath + "] " + fault + "; kept as \"" + aside + "\", built-in values are used");
}
}  // namespace

void Settings::SetDefaults(const nlohmann::json& values) {
    SettingsState& state = State();
    state.defaults = values.is_object() ? values : nlohmann::json::object();
    state.values = state.defaults;
    state.reportedKeys.clear();
}

bool Settings::LoadFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Log::Error("SETTINGS: [" + filePath + "] cannot be read; built-in values are used");
        return false;
    }
    std::string text(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
    in.read(text.data(), kMaxFileBytes + 1);
    text.resize(static_cast<size_t>(in.gcount()));
    in.close();
    if (static_cast<std::streamsize>(text.size()) > kMaxFileBytes) {
        SetAside(filePath, "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return false;
    }
    std::string error;
    nlohmann::json doc = JsonDepth::Parse(text, &error);
    if (doc.is_discarded() || !doc.is_object()) {
        SetAside(filePath, "is not a JSON object" + (error.empty() ? std::string() : " (" + error + ")"));
        return false;
    }
    SettingsState& state = State();
    for (auto& [key, value] : doc.items()) {
        const nlohmann::json* builtIn = Find(state.defaults, key);
        if (builtIn && !IsSameKind(value, *builtIn)) {
            Log::Error("SETTINGS: [" + filePath + "] \"" + key + "\" is " + KindName(value) + " where " +
                       KindName(*builtIn) + " is expected; the default is used");
            continue;
        }
        state.values[key] = value;
    }
    // The committed settings hold values for development only ("dev-only-..."); a build for
    // players takes a deployment's own file. Said once, in a line naming the keys.
    std::string devOnlyKeys;
    for (auto& [key, value] : doc.items())
        if (value.is_string() && value.get_ref<const std::string&>().starts_with(kDevOnlyPrefix))
            devOnlyKeys += (devOnlyKeys.empty() ? "" : ", ") + key;
    if (!devOnlyKeys.empty() && !DeveloperMode::IsOn())
        Log::Error("SETTINGS: [" + filePath + "] holds values for development only (" + devOnlyKeys +
                   "); a deployment gives its own settings file (see the README)");
    return true;
}

void Settings::Set(const std::string& key, const nlohmann::json& value) { State().values[key] = value; }

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return Get<std::string>(key, fallback, "a text", [](const nlohmann::json& v) { return v.is_string(); });
}

int Settings::GetInt(const std::string& key, int fallback) {
    return Get<int>(key, fallback, "a whole number", [](const nlohmann::json& v) {
        // Unsigned values are tested on their own: 18446744073709551615 read as int64_t would
        // become -1 and pass the range test below.
        if (v.is_number_unsigned()) return v.get<uint64_t>() <= INT32_MAX;
        return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    });
}

float Settings::GetFloat(const std::string& key, float fallback) {
    return Get<float>(key, fallback, "a number", [](const nlohmann::json& v) {
        // Keeps the double within what a float can hold; 1e39 is refused and the default is used.
        return v.is_number() && v.get<double>() >= -3.4e38 && v.get<double>() <= 3.4e38;
    });
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    return Get<bool>(key, fallback, "true or false", [](const nlohmann::json& v) { return v.is_boolean(); });
}

// A reference to the live values, so later changes show through it.
const nlohmann::json& Settings::GetAll() { return State().values; }
