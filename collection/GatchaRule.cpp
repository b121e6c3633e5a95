#include "collection/GatchaRule.h"

#include <algorithm>
#include <string>

#include "board/RandomSource.h"
#include "engine/util/Log.h"

namespace {
const std::vector<RarityType> kAllRarities = {RarityType::FUN, RarityType::EXITING, RarityType::AMAZING};

size_t RarityIndex(RarityType rarity) { return static_cast<size_t>(rarity); }
}  // namespace

GatchaRule::DrawPlan GatchaRule::PlanDraw(int foundTier, int32_t gatchaCount, int32_t cumulativeGatchaCount,
                                          RandomSource& random) {
    DrawPlan plan;
    const int maxTier = std::max(1, foundTier);
    plan._tier = random.Range(1, maxTier + 1);
    if (IsCumulativeGatcha(cumulativeGatchaCount)) {
        plan._isCumulativeGatcha = true;
        plan._rarityList = {RarityType::AMAZING};
    } else if (gatchaCount == 1) {
        if (plan._tier > kFirstDrawMaxTier) plan._tier = random.Range(1, kFirstDrawMaxTier + 1);
        plan._rarityList = {RarityType::EXITING, RarityType::AMAZING};
        plan._isIgnoreOwned = true;
    } else if (gatchaCount == 3) {
        plan._rarityList = {RarityType::AMAZING};
    } else {
        plan._rarityList = kAllRarities;
    }
    return plan;
}

bool GatchaRule::PickRarity(const std::vector<SkinState>& skinList, bool isIgnoreOwned,
                            const std::vector<RarityType>& rarityList, RandomSource& random, RarityType& picked) {
    // The pool: each requested rarity with a skin left to draw, by its weight, in request order.
    int total = 0;
    std::array<int, 8> weightList{};
    const size_t count = std::min(rarityList.size(), weightList.size());
    for (size_t k = 0; k < count; ++k) {
        const RarityType rarity = rarityList[k];
        const bool hasCandidate = std::any_of(skinList.begin(), skinList.end(), [&](const SkinState& skin) {
            return IsCandidate(skin, rarity, isIgnoreOwned);
        });
        weightList[k] = hasCandidate ? kRarityWeight[RarityIndex(rarity)] : 0;
        total += weightList[k];
    }
    if (total == 0) return false;
    int entry = random.Range(0, total);
    for (size_t k = 0; k < count; ++k) {
        if (entry < weightList[k]) {
            picked = rarityList[k];
            return true;
        }
        entry -= weightList[k];
    }
    return false;  // not reached: the entry lies in the pool
}

int GatchaRule::GetSkinIndexFromLottery(const std::vector<SkinState>& skinList, bool isIgnoreOwned,
                                        const std::vector<RarityType>& rarityList, RandomSource& random) {
    if (skinList.empty()) {
        Log::Error("GATCHA: the tier has no skins to draw");
        return -1;
    }
    RarityType rarity = RarityType::FUN;
    bool isPicked = PickRarity(skinList, isIgnoreOwned, rarityList, random, rarity);
    if (!isPicked) {
        Log::Info("GATCHA: no skin of the drawn rarities is left in the tier; drawing among its other rarities");
        isPicked = PickRarity(skinList, isIgnoreOwned, kAllRarities, random, rarity);
    }
    if (!isPicked && isIgnoreOwned) {
        Log::Info("GATCHA: every skin of the tier is owned; drawing among the owned skins");
        isIgnoreOwned = false;
        isPicked = PickRarity(skinList, false, rarityList, random, rarity) ||
                   PickRarity(skinList, false, kAllRarities, random, rarity);
    }
    if (!isPicked) {
        // Only a catalogue with a rarity outside the three could get here; the basic skin is safe.
        Log::Error("GATCHA: no skin of the tier has a known rarity; the basic skin is drawn");
        return 0;
    }
    std::vector<int> candidateList;
    candidateList.reserve(skinList.size());
    for (size_t k = 0; k < skinList.size(); ++k)
        if (IsCandidate(skinList[k], rarity, isIgnoreOwned)) candidateList.push_back(static_cast<int>(k));
    return candidateList[static_cast<size_t>(random.Range(0, static_cast<int>(candidateList.size())))];
}

int32_t GatchaRule::GetMaxLevelReward(RarityType rarity) {
    const size_t index = RarityIndex(rarity);
    return index < kMaxLevelReward.size() ? kMaxLevelReward[index] : kMaxLevelReward[0];
}
