#include "data/RecordStore.h"

#include "data/RecordSerializer.h"
#include "engine/io/Preferences.h"
#include "engine/util/Log.h"

namespace {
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
    // The copy is for a person to look at, so its start is enough; it must not weigh on every start.
    const bool isCut = text.size() > RecordStore::kMaxDamagedLength;
    Log::Error("GAMEDATA: stored \"" + key + "\" cannot be read (" + error + "); kept as \"" + asideKey + "\"" +
               (isCut ? " (its first " + std::to_string(RecordStore::kMaxDamagedLength) + " characters)" : "") +
               ", a fresh record is used");
    // The damaged text leaves its key only once its copy is stored; otherwise it stays where it
    // is (and is met again at the next start) rather than being lost.
    if (!prefs.SetString(asideKey, isCut ? text.substr(0, RecordStore::kMaxDamagedLength) : text))
        Log::Info("GAMEDATA: the damaged \"" + key + "\" stays in place; its copy could not be stored");
    else if (!prefs.DeleteKey(key)) Log::Info("GAMEDATA: the damaged \"" + key + "\" stays in place beside its copy");
    return RecordStore::LoadResult::Damaged;
}
}  // namespace

RecordStore::LoadResult RecordStore::Load(const std::string& key, PlayerStatistics& out,
                                          const std::string& missingLine) {
    return LoadRecord(key, out, missingLine);
}
RecordStore::LoadResult RecordStore::Load(const std::string& key, PrevData& out, const std::string& missingLine) {
    return LoadRecord(key, out, missingLine);
}
