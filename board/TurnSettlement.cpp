#include "board/TurnSettlement.h"

#include <algorithm>
#include <array>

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
    // Energy and fee of each tier's selected skin at the player's level, looked up once per tier.
    struct TierYield {
        float _skillPoint = 0, _fee = 0;
        bool _isKnown = false;
    };
    constexpr int kCachedTiers = 32;
    std::array<TierYield, kCachedTiers> yieldList{};
    auto yieldOf = [&](int tier) {
        TierYield yield;
        if (tier < kCachedTiers && yieldList[static_cast<size_t>(tier)]._isKnown) return yieldList[static_cast<size_t>(tier)];
        const int skinIndex = data.GetSelectedSkinIndex(tier);
        const int level = data.GetSkinLevelIndex(tier, skinIndex);
        yield = {catalogue.GetRideSkillPoint(tier, skinIndex, level), catalogue.GetRideFeePercentage(tier, skinIndex, level),
                 true};
        if (tier < kCachedTiers) yieldList[static_cast<size_t>(tier)] = yield;
        return yield;
    };
    const std::vector<int16_t>& lendList = model.GetLendPieceList();
    result._skillPointBefore = record._skillPoint;
    for (size_t k = lendList.size(); k-- > 0;) {
        const int piece = lendList[k];
        const int tier = model.GetPieceTier(piece);
        const TierYield yield = yieldOf(tier);
        model._currentMaxTier = std::max(model._currentMaxTier, tier);
        if (record._skillPoint < maxSkillPoint) {
            float skillPoint = yield._skillPoint;
            if (record._isFeverMode) skillPoint *= 2;
            // The gauge's own rule: the sum, clamped at the cap.
            if (record._skillPoint + skillPoint > maxSkillPoint) result._isSkillPointCapped = true;
            record._skillPoint = std::min(record._skillPoint + skillPoint, maxSkillPoint);
            ++result._yieldCount;
        }
        if (random.Value() < yield._fee) {
            record._coin += record._isFeverMode ? 2 : 1;
            result._coinPieceList.push_back(static_cast<int16_t>(piece));
        }
    }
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
