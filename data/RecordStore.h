#pragma once
// The records in the preferences store: the Base64 text of the serialized record under its key
// ("GameData" for the player record, "PrevData" for the undo history). A text that cannot be read
// back is logged and moved aside to "<key>_Damaged" (the previous damaged copy is replaced; a
// long text is cut to its first kMaxDamagedLength characters), so the caller falls back to a
// fresh record. The damaged copy is never read back as a record.
#include <cstddef>
#include <string>

#include "data/PlayerStatistics.h"
#include "data/PrevData.h"

class RecordStore {
public:
    static constexpr const char* kGameDataKey = "GameData";
    static constexpr const char* kPrevDataKey = "PrevData";
    static constexpr const char* kDamagedSuffix = "_Damaged";
    static constexpr size_t kMaxDamagedLength = 64 * 1024;

    enum class LoadResult {
        Missing,  // no text, or an empty one; missingLine was logged
        Loaded,   // "Data Exist" was logged and out holds the stored record
        Damaged,  // "Data Exist" and the fault were logged, the text moved aside; out untouched
    };

    static LoadResult Load(const std::string& key, PlayerStatistics& out, const std::string& missingLine);
    static LoadResult Load(const std::string& key, PrevData& out, const std::string& missingLine);
};
