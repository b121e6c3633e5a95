#include "data/RecordProgress.h"

#include <algorithm>

#include "catalogue/RideManager.h"
#include "data/PlayerStatistics.h"

namespace RecordProgress {

int64_t TotalSkinCopies(const PlayerStatistics& record) {
    const RideManager& rides = RideManager::GetSharedInstance();
    int64_t total = 0;
    const size_t tiers = std::min(record._skinLevelList.size(), record._skinCurrentCountList.size());
    for (size_t t = 0; t < tiers; ++t) {
        const int tier = static_cast<int>(t) + 1;
        const bool known = tier <= rides.GetRideCount();
        const auto& levels = record._skinLevelList[t];
        const auto& counts = record._skinCurrentCountList[t];
        for (size_t s = 0; s < levels.size(); ++s) {
            const int level = std::clamp(levels[s], 0, 5);
            const bool skinKnown = known && static_cast<int>(s) < rides.GetSkinCount(tier);
            // The count at a level includes the copies behind it from level 1 on (the first copy
            // owns the skin and counts toward level 1); a skin the catalogue does not know counts
            // one copy per level.
            for (int l = 1; l < level; ++l)
                total += skinKnown ? rides.GetRequiredSkinCount(tier, static_cast<int>(s), l) : 1;
            if (s < counts.size() && level < 5) total += std::max(counts[s], 0);
        }
    }
    return total;
}

bool HasMoreProgress(const PlayerStatistics& candidate, const PlayerStatistics& current) {
    if (candidate._foundTier != current._foundTier) return candidate._foundTier > current._foundTier;
    return TotalSkinCopies(candidate) > TotalSkinCopies(current);
}

}  // namespace RecordProgress
