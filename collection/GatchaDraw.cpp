#include "collection/GatchaDraw.h"

#include <algorithm>
#include <vector>

#include "catalogue/RideManager.h"
#include "collection/GatchaRule.h"
#include "data/GameDataManager.h"
#include "data/RecordCounter.h"

GatchaDraw GatchaDraw::Keep(GameDataManager& data, const RideManager& rides, RandomSource& random) {
    PlayerStatistics& record = data._playerStat;
    GatchaDraw draw;
    const int foundTier = std::clamp(record._foundTier, 1, std::max(1, rides.GetRideCount()));
    const GatchaRule::DrawPlan plan =
        GatchaRule::PlanDraw(foundTier, record._gatchaCount, record._cumulativeGatchaCount, random);
    draw._isCumulativeGatcha = plan._isCumulativeGatcha;
    if (plan._isCumulativeGatcha) record._cumulativeGatchaCount = 0;
    draw._tier = plan._tier;
    std::vector<GatchaRule::SkinState> skinList(static_cast<size_t>(rides.GetSkinCount(draw._tier)));
    for (size_t k = 0; k < skinList.size(); ++k) {
        const int skin = static_cast<int>(k);
        skinList[k] = {rides.GetRideSkinRarity(draw._tier, skin), data.GetSkinLevelIndex(draw._tier, skin)};
    }
    draw._skinIndex =
        std::max(0, GatchaRule::GetSkinIndexFromLottery(skinList, plan._isIgnoreOwned, plan._rarityList, random));
    const int level = data.GetSkinLevelIndex(draw._tier, draw._skinIndex);
    draw._levelBefore = level;
    draw._countBefore = level == 0 ? 0 : data.GetCurrentSkinCount(draw._tier, draw._skinIndex);
    draw._isMaxLevelCopy = level >= rides.GetSkinMaxLevel();
    if (level == 0) data.SetIsNewSkin(draw._tier, draw._skinIndex, true);
    draw._isLevelUp = data.AddCurrentSkinCount(draw._tier, draw._skinIndex);
    if (!draw._isCumulativeGatcha)
        record._cumulativeGatchaCount =
            RecordCounter::Add(record._cumulativeGatchaCount, 1, 0, RecordCounter::kMaxCumulativeGatchaCount);
    draw._maxLevelReward =
        draw._isMaxLevelCopy ? GatchaRule::GetMaxLevelReward(rides.GetRideSkinRarity(draw._tier, draw._skinIndex)) : 0;
    record._coin = RecordCounter::Add(record._coin, draw._maxLevelReward);
    return draw;
}
