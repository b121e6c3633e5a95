#pragma once
// JSON form of the plain records (PlayerStatistics, PrevData): one member per field, named and
// ordered by the record's ForEachField. Date-times are stored as their local tick count.
// Reading checks every value against its field's type, element by element: an integer that
// does not fit the field, a fraction where a whole number belongs or a list of the wrong length
// is refused, never converted.
#include <array>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/DateTime.h"

namespace RecordJson {

template <class Record>
nlohmann::ordered_json ToJson(const Record& record) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    Record::ForEachField(record, [&](const char* name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, DateTime>) json[name] = field.GetTicks();
        else json[name] = field;
    });
    return json;
}

inline bool ReadValue(const nlohmann::ordered_json& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

template <class T>
requires std::is_integral_v<T>
bool ReadValue(const nlohmann::ordered_json& json, T& out) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(value);
        return true;
    }
    if (!json.is_number_integer()) return false;
    const auto value = json.get<int64_t>();
    if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        value > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(value);
    return true;
}

inline bool ReadValue(const nlohmann::ordered_json& json, float& out) {
    if (!json.is_number()) return false;
    const double value = json.get<double>();
    // Beyond the float range the conversion itself is undefined; NaN is left to the range checks.
    if (value > FLT_MAX || value < -FLT_MAX) return false;
    out = static_cast<float>(value);
    return true;
}

inline bool ReadValue(const nlohmann::ordered_json& json, DateTime& out) {
    int64_t ticks = 0;
    if (!ReadValue(json, ticks)) return false;
    out = DateTime(ticks, DateTime::Kind::Local);
    return true;
}

template <class T>
bool ReadValue(const nlohmann::ordered_json& json, std::vector<T>& out) {
    if (!json.is_array()) return false;
    out.clear();
    for (const auto& element : json) {
        T value{};
        if (!ReadValue(element, value)) return false;
        out.push_back(std::move(value));
    }
    return true;
}

template <class T, size_t N>
bool ReadValue(const nlohmann::ordered_json& json, std::array<T, N>& out) {
    if (!json.is_array() || json.size() != N) return false;
    for (size_t i = 0; i < N; ++i)
        if (!ReadValue(json[i], out[i])) return false;
    return true;
}

template <class Record>
bool FromJson(const nlohmann::ordered_json& json, Record& out, std::string& error) {
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    Record record;
    bool isOk = true;
    Record::ForEachField(record, [&](const char* name, auto& field) {
        if (!isOk) return;
        auto member = json.find(name);
        if (member == json.end()) return;
        if (ReadValue(*member, field)) return;
        // The value came from outside: bytes that are not UTF-8 are shown replaced.
        std::string shown = member->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
        error = std::string("field \"") + name + "\" has the wrong type: " + shown;
        isOk = false;
    });
    if (isOk) out = std::move(record);
    return isOk;
}

}  // namespace RecordJson
