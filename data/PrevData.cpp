/*
 * Forwards the undo history's JSON conversion to the same RecordJson templates as the player
 * record.
 */
#include "data/PrevData.h"

#include "data/RecordJson.h"

nlohmann::ordered_json PrevData::ToJson() const { return RecordJson::ToJson(*this); }

bool PrevData::FromJson(const nlohmann::ordered_json& json, PrevData& out, std::string& error) {
    return RecordJson::FromJson(json, out, error);
}
