/*
 * Forwards the player record's JSON conversion to the RecordJson templates, which take its fields
 * from ForEachField.
 */
#include "data/PlayerStatistics.h"

#include "data/RecordJson.h"

nlohmann::ordered_json PlayerStatistics::ToJson() const { return RecordJson::ToJson(*this); }

bool PlayerStatistics::FromJson(const nlohmann::ordered_json& json, PlayerStatistics& out, std::string& error) {
    return RecordJson::FromJson(json, out, error);
}
