#pragma once
// The board's line rule written plainly, for comparison: pack towards index 0; an equal pair
// below the top tier merges unless the ride ahead came from a merge in this move. Adds the merge
// points (5 x the tier merged) to points.
#include <vector>

namespace boardreference {

inline std::vector<int> ReferenceLine(const std::vector<int>& line, int topTier, int& points) {
    std::vector<int> out(line.size(), 0);
    size_t count = 0;
    bool isLastMerged = false;
    for (int tier : line) {
        if (tier == 0) continue;
        if (count > 0 && out[count - 1] == tier && tier < topTier && !isLastMerged) {
            out[count - 1] = tier + 1;
            points += 5 * tier;
            isLastMerged = true;
        } else {
            out[count++] = tier;
            isLastMerged = false;
        }
    }
    return out;
}

}  // namespace boardreference
