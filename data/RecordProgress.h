#pragma once
// Compares the progress of two player records, for choosing between a local record and a
// server copy: the higher found tier holds more progress; at the same found tier, the record with
// more skin copies collected in all (the copies spent on each skin's levels plus those toward
// its next level) does.
#include <cstdint>

class PlayerStatistics;

namespace RecordProgress {

// Every copy collected, per the catalogue's copies needed per level.
int64_t TotalSkinCopies(const PlayerStatistics& record);
// True when candidate holds strictly more progress than current.
bool HasMoreProgress(const PlayerStatistics& candidate, const PlayerStatistics& current);

}  // namespace RecordProgress
