// The settlement of a turn on the model and the player record alone, no scene: yields by skin
// level, fever, the energy cap met during the settlement, the draws in the game's order (one fee
// draw per ride, last lent first, then the free cell), the population and the found tier.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/RandomSource.h"
#include "board/TurnSettlement.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "tests/board/BoardRulesFixture.h"
#include "tests/support/HeadlessGame.h"

namespace {
using boardrules::PlacedRide;
using boardrules::SkillPointOf;
using boardrules::Tiers;

// Answers the draws given, in order, and records what was asked.
class ScriptedRandom final : public RandomSource {
public:
    std::deque<float> _valueList;
    std::deque<int> _rangeList;
    std::vector<std::string> _askedList;
    int Range(int lo, int hi) override {
        _askedList.push_back("Range(" + std::to_string(lo) + "," + std::to_string(hi) + ")");
        const int r = _rangeList.empty() ? lo : _rangeList.front();
        if (!_rangeList.empty()) _rangeList.pop_front();
        return r;
    }
    float Value() override {
        _askedList.push_back("Value");
        const float r = _valueList.empty() ? 0.99f : _valueList.front();
        if (!_valueList.empty()) _valueList.pop_front();
        return r;
    }
};

class TurnSettlementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(boardrules::MakeCatalogue(), "rules catalogue"));
        _data = &GameDataManager::GetSharedInstance();
        _data->CreateFirstRunPlayerStatistics();
        _model.Init(boardrules::kSize, boardrules::kTierCount);
        _result._releasedPieceList.reserve(16);
        _result._coinPieceList.reserve(16);
    }
    PlayerStatistics& Record() { return _data->_playerStat; }
    void Settle(int respawnTier) {
        TurnSettlement::Settle(_model, *_data, RideManager::GetSharedInstance(), _random, respawnTier, _result);
    }

    HeadlessGame _game;
    GameDataManager* _data = nullptr;
    BoardModel _model;
    ScriptedRandom _random;
    TurnSettlement::Result _result;
};

TEST_F(TurnSettlementTest, EachRideYieldsItsSelectedSkinsEnergyAndFee) {
    struct Case {
        const char* name;
        int skin, level;  // the selected skin of tier 3 and the player's level of it
        bool isFever;
        float energy;
        int coins;
    };
    // Fees: 100 % at level 1, 0 % at level 2 (a draw of 0 pays only where the fee is above 0).
    const Case cases[] = {
        {"level 0: not owned", 1, 0, false, 0, 0},
        {"level 0 in fever", 1, 0, true, 0, 0},
        {"level 1: fee 100 %", 0, 1, false, SkillPointOf(3, 0, 1), 1},
        {"level 1 in fever: twice the energy, 2 coins", 0, 1, true, 2 * SkillPointOf(3, 0, 1), 2},
        {"level 2: fee 0 %", 1, 2, false, SkillPointOf(3, 1, 2), 0},
        {"level 2 in fever", 1, 2, true, 2 * SkillPointOf(3, 1, 2), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record()._selectedSkinIndexList[2] = c.skin;
        Record()._skinLevelList[2][static_cast<size_t>(c.skin)] = c.level;
        Record()._isFeverMode = c.isFever;
        Record()._skillPoint = 0;
        const int coins = Record()._coin;
        ASSERT_TRUE(_model.LayOut(Tiers({{2, 2, 3}})));
        _random._valueList = {0.0f};
        Settle(1);  // the new tier-1 ride yields from the next turn on
        EXPECT_FLOAT_EQ(Record()._skillPoint, c.energy);
        EXPECT_EQ(Record()._coin - coins, c.coins);
        EXPECT_EQ(_result._yieldCount, 1);
        EXPECT_EQ(_result._coinPieceList.size(), c.coins > 0 ? 1u : 0u);
    }
}

TEST_F(TurnSettlementTest, EnergyStopsAtTheCapReachedDuringTheSettlement) {
    struct Case {
        const char* name;
        float energyBefore, energyAfter;
        int yieldCount;
    };
    const float yield = SkillPointOf(3, 0, 1);
    const Case cases[] = {
        {"far from the cap: all three yield", 0, 3 * yield, 3},
        {"the first ride fills the gauge; the other two yield nothing", 199990, 200000, 1},
        {"already full", 200000, 200000, 0},
    };
    Record()._skinLevelList[2][0] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(_model.LayOut(Tiers({{0, 0, 3}, {1, 1, 3}, {2, 2, 3}})));
        Record()._skillPoint = c.energyBefore;
        Settle(1);
        EXPECT_FLOAT_EQ(Record()._skillPoint, c.energyAfter);
        EXPECT_EQ(_result._yieldCount, c.yieldCount);
    }
}

// One fee draw per ride, last lent first, then the free cell; the coin goes to the ride whose
// own draw fell below its fee.
TEST_F(TurnSettlementTest, DrawsComeInTheGamesOrder) {
    Record()._skinLevelList[0][0] = 3;                                     // tier 1: a 50 % fee
    ASSERT_TRUE(_model.LayOut(Tiers({{0, 0, 1}, {1, 0, 1}, {3, 3, 1}})));  // pieces 0, 1, 2 in cell order
    _random._valueList = {0.9f, 0.1f, 0.9f};                               // pieces 2, 1, 0
    _random._rangeList = {4};
    Settle(2);
    EXPECT_EQ(_random._askedList, (std::vector<std::string>{"Value", "Value", "Value", "Range(0,13)"}));
    EXPECT_EQ(_result._coinPieceList, std::vector<int16_t>{1});
    // Free cells counted from [0][0]: [0][1], [0][2], [0][3], [1][1], then [1][2].
    EXPECT_EQ(_model.GetPieceCell(_result._newPiece), _model.GetCell(1, 2));
    EXPECT_EQ(_model.GetTier(_model.GetCell(1, 2)), 2);
    EXPECT_TRUE(_result._isNewFoundTier);
    EXPECT_EQ(Record()._foundTier, 2);
    EXPECT_EQ(_data->GetSkinLevelIndex(2, 0), 1);
    EXPECT_TRUE(_data->GetIsNewSkin(2, 0));
}

// A move's merges record the highest tier they made once, as found; a move without merges or
// one making known tiers records nothing.
TEST_F(TurnSettlementTest, AMoveRecordsTheTierItsMergesFoundFirst) {
    ASSERT_EQ(Record()._foundTier, 1);
    ASSERT_TRUE(_model.LayOut(Tiers({{0, 1, 1}, {2, 2, 1}})));
    ASSERT_GT(_model.Move(Direction::Lower)._steps, 0);  // both to column 0
    ASSERT_EQ(_model.GetLastMergedTier(), 0);
    EXPECT_FALSE(TurnSettlement::RecordMergedTier(*_data, _model));
    ASSERT_GT(_model.Move(Direction::Right)._points, 0);  // they merge on [3][0]
    ASSERT_EQ(_model.GetLastMergedTier(), 2);
    EXPECT_TRUE(TurnSettlement::RecordMergedTier(*_data, _model));
    EXPECT_EQ(Record()._foundTier, 2);
    EXPECT_EQ(_data->GetSkinLevelIndex(2, 0), 1);
    EXPECT_TRUE(_data->GetIsNewSkin(2, 0));
    EXPECT_FALSE(TurnSettlement::RecordMergedTier(*_data, _model));
    EXPECT_EQ(_data->GetCurrentSkinCount(2, 0), 1);
}

TEST_F(TurnSettlementTest, TheRespawnTierIsTwoOneTimeInTen) {
    struct Case {
        int draw, tier;
    };
    for (const Case& c : {Case{0, 1}, Case{89, 1}, Case{90, 2}, Case{99, 2}}) {
        _random._rangeList = {c.draw};
        EXPECT_EQ(TurnSettlement::DrawRespawnTier(_random), c.tier) << c.draw;
    }
    EXPECT_EQ(_random._askedList.back(), "Range(0,100)");
}

TEST_F(TurnSettlementTest, AMergeIsSettledIntoThePopulationAndTheBest) {
    for (int32_t bestBefore : {0, 1000}) {
        SCOPED_TRACE(bestBefore);
        Record()._bestScore = bestBefore;
        ASSERT_TRUE(_model.LayOut(Tiers({{0, 0, 1}, {1, 0, 1}})));
        _model._score = 40;
        _model.Move(Direction::Left);
        ASSERT_EQ(_model._matchingScore, 5);
        Settle(1);
        EXPECT_EQ(_model._score, 45);
        EXPECT_EQ(_model._matchingScore, 0);
        EXPECT_EQ(Record()._bestScore, std::max(bestBefore, 45));
        EXPECT_EQ(_result._isNewBestScore, bestBefore < 45);
        EXPECT_EQ(_model._currentMaxTier, 2);
        EXPECT_EQ(_result._releasedPieceList.size(), 1u);
        EXPECT_EQ(_model.GetLendPieceList().size(), 2u);
    }
}

TEST_F(TurnSettlementTest, AFullBoardTakesNoNewRideAndNoDraw) {
    std::vector<PlacedRide> full;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) full.push_back({i, j, 1 + (i + j) % 2});
    ASSERT_TRUE(_model.LayOut(Tiers(full)));
    bool isNewFoundTier = true;
    EXPECT_EQ(TurnSettlement::PlaceNewRide(_model, *_data, _random, 1, isNewFoundTier), -1);
    EXPECT_FALSE(isNewFoundTier);
    EXPECT_TRUE(_random._askedList.empty());
}

}  // namespace
