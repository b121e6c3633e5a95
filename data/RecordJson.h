#pragma once
// JSON form of the plain records (PlayerStatistics, PrevData): one member per field, named and
// ordered by the record's ForEachField. Date-times are stored as their local tick count.
#include <string>
#include <type_traits>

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
        using Field = std::decay_t<decltype(field)>;
        bool isTypeOk = true;
        if constexpr (std::is_same_v<Field, bool>) isTypeOk = member->is_boolean();
        else if constexpr (std::is_integral_v<Field>) isTypeOk = member->is_number_integer();
        else if constexpr (std::is_floating_point_v<Field>) isTypeOk = member->is_number();
        else if constexpr (std::is_same_v<Field, DateTime>) isTypeOk = member->is_number_integer();
        else isTypeOk = member->is_array();
        if (isTypeOk) {
            try {
                if constexpr (std::is_same_v<Field, DateTime>) field = DateTime(member->template get<int64_t>(), DateTime::Kind::Local);
                else member->get_to(field);
            } catch (const nlohmann::json::exception&) {
                isTypeOk = false;
            }
        }
        if (!isTypeOk) {
            std::string shown = member->dump();
            if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
            error = std::string("field \"") + name + "\" has the wrong type: " + shown;
            isOk = false;
        }
    });
    if (isOk) out = std::move(record);
    return isOk;
}

}  // namespace RecordJson
