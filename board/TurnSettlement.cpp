#include "board/TurnSettlement.h"

#include <algorithm>

#include "board/BoardModel.h"
#include "board/Constants.h"
#include "board/RandomSource.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"

void TurnSettlement::Result::Clear() {
    _releasedPieceList.clear();
    _yieldCount = 0;
    _skillPointBefore = 0;
    _isSkillPointCapped = false;
    _coinPieceList.clear();
    _newPiece = -1;
    _isNewFoundTier = false;
    _isNewBestScore = false;
}

int TurnSettlement::DrawRespawnTier(RandomSource& random) {
    return random.Range(0, 100) < 100 - kTierTwoChancePercent ? 1 : 2;
}

void TurnSettlement::Settle(BoardModel& model, GameDataManager& data, const RideManager& catalogue,
                            RandomSource& random, int respawnTier, Result& result) {
    result.Clear();
    model.ReleaseMerged(&result._releasedPieceList);
    PayYields(model, data, catalogue, random, result);
    result._newPiece = PlaceNewRide(model, data, random, respawnTier, result._isNewFoundTier);
    PlayerStatistics& record = data._playerStat;
    model._score += model._matchingScore;
    model._matchingScore = 0;
    if (record._bestScore < model._score) {
        record._bestScore = model._score;
        result._isNewBestScore = true;
    }
}

void TurnSettlement::PayYields(BoardModel& model, GameDataManager& data, const RideManager& catalogue,
                               RandomSource& random, Result& result) {
    PlayerStatistics& record = data._playerStat;
    const float maxSkillPoint = static_cast<float>(Constants::_maxSkillPointValue);
    // Energy and fee of each tier's selected skin at the player's level, looked up once per tier
    // (the bits of knownTiers tell which are filled).
    constexpr int kCachedTiers = 32;
    float skillPointOf[kCachedTiers], feeOf[kCachedTiers];
    uint32_t knownTiers = 0;
    auto lookUp = [&](int tier, float& skillPoint, float& fee) {
        const int skinIndex = data.GetSelectedSkinIndex(tier);
        const int level = data.GetSkinLevelIndex(tier, skinIndex);
        skillPoint = catalogue.GetRideSkillPoint(tier, skinIndex, level);
        fee = catalogue.GetRideFeePercentage(tier, skinIndex, level);
    };
    const std::vector<int16_t>& lendList = model.GetLendPieceList();
    const int16_t* pieceCell = model.GetPieceCells();
    result._skillPointBefore = record._skillPoint;
    // The gauge, coins and counts in locals through the loop, written back once.
    float gauge = record._skillPoint;
    int32_t coin = record._coin;
    const bool isFever = record._isFeverMode;
    // Fever doubles the energy; so does the start item FEVER_SKILL_GAUGE for its whole game (the
    // two do not add up).
    const bool isSkillPointDoubled = isFever || data._prevData._isFeverSkillGaugeGame;
    int maxTier = model._currentMaxTier, yieldCount = result._yieldCount;
    bool isCapped = result._isSkillPointCapped;
    // The fee draws, one per ride in the same order, taken a block at a time.
    constexpr int kDrawBlock = 16;
    float drawList[kDrawBlock];
    int drawIndex = kDrawBlock;
    for (size_t k = lendList.size(); k-- > 0;) {
        const int piece = lendList[k];
        const int cell = pieceCell[piece];
        const int tier = cell < 0 ? 0 : model.GetTier(cell);
        float skillPoint = 0, fee = 0;
        if (tier < kCachedTiers) {
            const uint32_t bit = 1u << tier;
            if (!(knownTiers & bit)) {
                lookUp(tier, skillPointOf[tier], feeOf[tier]);
                knownTiers |= bit;
            }
            skillPoint = skillPointOf[tier];
            fee = feeOf[tier];
        } else {
            lookUp(tier, skillPoint, fee);
        }
        maxTier = std::max(maxTier, tier);
        if (gauge < maxSkillPoint) {
            if (isSkillPointDoubled) skillPoint *= 2;
            // The gauge's own rule: the sum, clamped at the cap.
            if (gauge + skillPoint > maxSkillPoint) isCapped = true;
            gauge = std::min(gauge + skillPoint, maxSkillPoint);
            ++yieldCount;
        }
        if (drawIndex == kDrawBlock) {
            random.Values(drawList, std::min(kDrawBlock, static_cast<int>(k) + 1));
            drawIndex = 0;
        }
        if (drawList[drawIndex++] < fee) {
            coin += isFever ? 2 : 1;
            result._coinPieceList.push_back(static_cast<int16_t>(piece));
        }
    }
    record._skillPoint = gauge;
    record._coin = coin;
    model._currentMaxTier = maxTier;
    result._yieldCount = yieldCount;
    result._isSkillPointCapped = isCapped;
}

int TurnSettlement::PlaceNewRide(BoardModel& model, GameDataManager& data, RandomSource& random, int tier,
                                 bool& isNewFoundTier) {
    isNewFoundTier = false;
    const int freeCount = model.GetFreeCellCount();
    if (freeCount == 0) return -1;
    const int cell = model.GetFreeCell(random.Range(0, freeCount));
    const int piece = model.RentPiece(cell, tier);
    if (piece < 0) return -1;
    isNewFoundTier = RecordFoundTier(data, tier);
    return piece;
}

bool TurnSettlement::RecordFoundTier(GameDataManager& data, int tier) {
    if (data._playerStat._foundTier >= tier) return false;
    data._playerStat._foundTier = tier;
    data.AddCurrentSkinCount(tier, 0);
    data.SetIsNewSkin(tier, 0, true);
    return true;
}

bool TurnSettlement::RecordMergedTier(GameDataManager& data, const BoardModel::MoveSummary& summary) {
    return summary._mergedTier > 0 && RecordFoundTier(data, summary._mergedTier);
}
