#include "board/TurnSettlement.h"

#include <algorithm>

#include "board/BoardModel.h"
#include "board/Constants.h"
#include "board/RandomSource.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "data/RecordCounter.h"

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
    // Range gives 0 to 99: 0 to 89 means tier 1, 90 to 99 tier 2.
    return random.Range(0, 100) < 100 - kTierTwoChancePercent ? 1 : 2;
}

void TurnSettlement::Settle(BoardModel& model, GameDataManager& data, const RideManager& catalogue,
                            RandomSource& random, int respawnTier, Result& result) {
    result.Clear();
    model.ReleaseMerged(&result._releasedPieceList);
    PayYields(model, data, catalogue, random, result);
    result._newPiece = PlaceNewRide(model, data, random, respawnTier, result._isNewFoundTier);
    PlayerStatistics& record = data._playerStat;
    model._score = RecordCounter::Add(model._score, model._matchingScore);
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
    // (the bits of knownTiers tell which are filled). A piece on no cell (absorbed, when the
    // yields run before the release) has tier 0: no energy and no fee.
    constexpr int kCachedTiers = 32;
    float skillPointOf[kCachedTiers], feeOf[kCachedTiers];  // left unset: knownTiers guards them
    skillPointOf[0] = feeOf[0] = 0;
    uint32_t knownTiers = 1;
    auto lookUp = [&](int tier) __attribute__((always_inline)) {
        const int skinIndex = data.GetSelectedSkinIndex(tier);
        return catalogue.GetRideYield(tier, skinIndex, data.GetSkinLevelIndex(tier, skinIndex));
    };
    const std::vector<int16_t>& lendList = model.GetLendPieceList();
    const int16_t* pieceCell = model.GetPieceCells();
    result._skillPointBefore = record._skillPoint;
    // The gauge, coins and counts in locals through the loop, written back once.
    float gauge = record._skillPoint;
    const bool isFever = record._isFeverMode;
    // Fever doubles the energy; so does the start item FEVER_SKILL_GAUGE for its whole game (the
    // two do not add up).
    const bool isSkillPointDoubled = isFever || data._prevData._isFeverSkillGaugeGame;
    int maxTier = model._currentMaxTier, yieldCount = result._yieldCount;
    bool isCapped = result._isSkillPointCapped;
    // The rides that charge their fee are written to a block's list whether they do or not and
    // kept by advancing past them: a fee is rarely charged, and a branch on it would often guess
    // wrong.
    const size_t lendCount = lendList.size();
    size_t coinCount = 0;
    // A block of rides at a time, last lent first: their tiers, the fee draws (one per ride in
    // the same order), the lookups of the tiers not met yet, then the yields and fees.
    constexpr int kBlock = 16;
    int16_t pieceList[kBlock], coinPiece[kBlock];
    int tierList[kBlock];
    float drawList[kBlock];
    for (size_t end = lendCount; end > 0;) {
        const int count = static_cast<int>(std::min<size_t>(kBlock, end));
        uint32_t presentTiers = 0;
        bool hasUncachedTier = false;
        for (int i = 0; i < count; ++i) {
            const int16_t piece = lendList[end - 1 - static_cast<size_t>(i)];
            const int cell = pieceCell[piece];
            const int tier = cell < 0 ? 0 : model.GetTier(cell);
            pieceList[i] = piece;
            tierList[i] = tier;
            presentTiers |= tier < kCachedTiers ? 1u << tier : 0u;
            hasUncachedTier |= tier >= kCachedTiers;
        }
        end -= static_cast<size_t>(count);
        random.Values(drawList, count);
        for (uint32_t missing = presentTiers & ~knownTiers; missing != 0; missing &= missing - 1) {
            const int tier = __builtin_ctz(missing);
            const RideManager::RideYield yield = lookUp(tier);
            skillPointOf[tier] = yield._skillPoint;
            feeOf[tier] = yield._fee;
        }
        knownTiers |= presentTiers;
        size_t blockCoinCount = 0;
        for (int i = 0; i < count; ++i) {
            const int tier = tierList[i];
            float skillPoint = skillPointOf[tier & (kCachedTiers - 1)], fee = feeOf[tier & (kCachedTiers - 1)];
            if (hasUncachedTier && tier >= kCachedTiers) {
                const RideManager::RideYield yield = lookUp(tier);
                skillPoint = yield._skillPoint;
                fee = yield._fee;
            }
            maxTier = std::max(maxTier, tier);
            if (gauge < maxSkillPoint) {
                if (isSkillPointDoubled) skillPoint *= 2;
                // The gauge's own rule: the sum, clamped at the cap.
                if (gauge + skillPoint > maxSkillPoint) isCapped = true;
                gauge = std::min(gauge + skillPoint, maxSkillPoint);
                ++yieldCount;
            }
            coinPiece[blockCoinCount] = pieceList[i];
            blockCoinCount += drawList[i] < fee ? 1 : 0;
        }
        if (blockCoinCount > 0)
            result._coinPieceList.insert(result._coinPieceList.end(), coinPiece, coinPiece + blockCoinCount);
        coinCount += blockCoinCount;
    }
    record._skillPoint = gauge;
    record._coin = RecordCounter::Add(record._coin, static_cast<int64_t>(coinCount) * (isFever ? 2 : 1));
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
    // The cell draw is already spent here, but the tier is not recorded as found.
    if (piece < 0) return -1;
    isNewFoundTier = RecordFoundTier(data, tier);
    return piece;
}

bool TurnSettlement::RecordFoundTier(GameDataManager& data, int tier) {
    // _foundTier is a highest mark: any tier at or below it counts as found.
    if (data._playerStat._foundTier >= tier) return false;
    data._playerStat._foundTier = tier;
    data.AddCurrentSkinCount(tier, 0);
    data.SetIsNewSkin(tier, 0, true);
    return true;
}

bool TurnSettlement::RecordMergedTier(GameDataManager& data, const BoardModel& model) {
    const int mergedTier = model.GetLastMergedTier();
    return mergedTier > 0 && RecordFoundTier(data, mergedTier);
}
