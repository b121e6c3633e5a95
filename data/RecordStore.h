#pragma once
// The records in the preferences store: the Base64 text of the serialized record under its key
// ("GameData" for the player record, "PrevData" for the undo history). A text that cannot be read
// back is logged and moved aside to "<key>_Damaged" (the previous damaged copy is replaced), so
// the caller falls back to a fresh record without destroying anything.
#include <string>

#include "data/PlayerStatistics.h"
#include "data/PrevData.h"

class RecordStore {
public:
    static constexpr const char* kGameDataKey = "GameData";
    static constexpr const char* kPrevDataKey = "PrevData";
    static constexpr const char* kDamagedSuffix = "_Damaged";

    enum class LoadResult {
        Missing,  // no text, or an empty one; missingLine was logged
        Loaded,   // "Data Exist" was logged and out holds the stored record
        Damaged,  // "Data Exist" and the fault were logged, the text moved aside; out untouched
    };

    // Writes the record's text under key and returns that text.
    static std::string Save(const std::string& key, const PlayerStatistics& record);
    static std::string Save(const std::string& key, const PrevData& record);
    static LoadResult Load(const std::string& key, PlayerStatistics& out, const std::string& missingLine);
    static LoadResult Load(const std::string& key, PrevData& out, const std::string& missingLine);
};
