#include "data/RecordStore.h"

#include "data/RecordSerializer.h"
#include "engine/util/Log.h"
#include "engine/io/Preferences.h"

namespace {
template <class Record>
std::string SaveRecord(const std::string& key, const Record& record) {
    std::string text = RecordSerializer::ToText(record);
    Preferences::GetSharedInstance().SetString(key, text);
    return text;
}

template <class Record>
RecordStore::LoadResult LoadRecord(const std::string& key, Record& out, const std::string& missingLine) {
    Preferences& prefs = Preferences::GetSharedInstance();
    const std::string text = prefs.GetString(key, "");
    if (text.empty()) {
        Log::Info(missingLine);
        return RecordStore::LoadResult::Missing;
    }
    Log::Info("Data Exist");
    std::string error;
    if (RecordSerializer::FromText(text, out, error)) return RecordStore::LoadResult::Loaded;
    const std::string asideKey = key + RecordStore::kDamagedSuffix;
    Log::Error("GAMEDATA: stored \"" + key + "\" cannot be read (" + error + "); kept as \"" + asideKey +
               "\", a fresh record is used");
    prefs.SetString(asideKey, text);
    prefs.DeleteKey(key);
    return RecordStore::LoadResult::Damaged;
}
}  // namespace

std::string RecordStore::Save(const std::string& key, const PlayerStatistics& record) { return SaveRecord(key, record); }
std::string RecordStore::Save(const std::string& key, const PrevData& record) { return SaveRecord(key, record); }

RecordStore::LoadResult RecordStore::Load(const std::string& key, PlayerStatistics& out, const std::string& missingLine) {
    return LoadRecord(key, out, missingLine);
}
RecordStore::LoadResult RecordStore::Load(const std::string& key, PrevData& out, const std::string& missingLine) {
    return LoadRecord(key, out, missingLine);
}
