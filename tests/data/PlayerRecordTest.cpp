#include <gtest/gtest.h>

#include "data/PlayerStatistics.h"
#include "data/PrevData.h"

namespace {

TEST(PlayerRecordTest, JsonNamesEveryFieldInOrder) {
    const std::vector<std::string> expected = {"_foundTier",
                                               "_selectedSkinIndexList",
                                               "_skinLevelList",
                                               "_skinCurrentCountList",
                                               "_skinNewList",
                                               "_startItemCount",
                                               "_coin",
                                               "_gem",
                                               "_bestScore",
                                               "_skillPointRechargeItem",
                                               "_skillPoint",
                                               "_feverModeExpireTime",
                                               "_dailyFreeGatchaTime",
                                               "_isFeverMode",
                                               "_cumulativeGatchaCount",
                                               "_isFreeGatcha",
                                               "_isAdViewSort",
                                               "_isCantMovePopup",
                                               "_isTutorialClear",
                                               "_gatchaCount",
                                               "_isSkillTutorial",
                                               "_isGatchTutorial",
                                               "_isBoostTutorial",
                                               "_isSpecialGift",
                                               "_isSpecialOneMoreGift",
                                               "_isSpecialThirdGift",
                                               "_pendingResultPopulation"};
    std::vector<std::string> names;
    const nlohmann::ordered_json statJson = PlayerStatistics().ToJson();
    for (const auto& item : statJson.items()) names.push_back(item.key());
    EXPECT_EQ(names, expected);

    names.clear();
    const nlohmann::ordered_json prevJson = PrevData().ToJson();
    for (const auto& item : prevJson.items()) names.push_back(item.key());
    EXPECT_EQ(names, (std::vector<std::string>{"_prevRideIndexList", "_prevScoreList", "_isNoLevel1Game",
                                               "_isFeverSkillGaugeGame"}));
}

TEST(PlayerRecordTest, JsonReadsBackWhatItWrote) {
    PlayerStatistics stat;
    stat._foundTier = 7;
    stat._selectedSkinIndexList = {0, 3};
    stat._skinLevelList = {{1, 0}, {2, 5, 0}};
    stat._skinCurrentCountList = {{1, 0}, {0, 4, 0}};
    stat._skinNewList = {{false, true}, {true, false, false}};
    stat._startItemCount = {1, 2, 3};
    stat._skillPoint = 12345.5f;
    stat._feverModeExpireTime = DateTime::FromParts(2026, 6, 15, 13, 0, 0).AddTicks(7);  // tick resolution kept
    stat._isSpecialThirdGift = true;
    stat._gatchaCount = 11;

    PlayerStatistics back;
    std::string error;
    // Going through dump and parse proves that the values survive as text too, while the history
    // below is passed on directly.
    ASSERT_TRUE(PlayerStatistics::FromJson(nlohmann::ordered_json::parse(stat.ToJson().dump()), back, error)) << error;
    EXPECT_EQ(back.ToJson(), stat.ToJson());
    EXPECT_EQ(back._feverModeExpireTime, stat._feverModeExpireTime);

    PrevData prev;
    prev._prevRideIndexList = {{0, 1, 2, 0}, {3, 0, 0, 1}};
    prev._prevScoreList = {5, 20};
    PrevData prevBack;
    ASSERT_TRUE(PrevData::FromJson(prev.ToJson(), prevBack, error)) << error;
    EXPECT_EQ(prevBack._prevRideIndexList, prev._prevRideIndexList);
    EXPECT_EQ(prevBack._prevScoreList, prev._prevScoreList);
}

TEST(PlayerRecordTest, JsonOfTheWrongShapeIsRefusedWithTheFieldNamed) {
    PlayerStatistics target;
    target._coin = 77;
    std::string error;

    // Numbers are not taken for booleans: [[1, 0]] is refused where [[true, false]] would do.
    nlohmann::ordered_json json = PlayerStatistics().ToJson();
    json["_skinNewList"] = {{1, 0}};
    EXPECT_FALSE(PlayerStatistics::FromJson(json, target, error));
    EXPECT_NE(error.find("\"_skinNewList\""), std::string::npos) << error;
    // A refused read changes nothing in the target, so a caller keeps its old record.
    EXPECT_EQ(target._coin, 77);  // untouched

    json = PlayerStatistics().ToJson();
    json["_coin"] = "lots";
    EXPECT_FALSE(PlayerStatistics::FromJson(json, target, error));
    EXPECT_NE(error.find("\"_coin\""), std::string::npos) << error;

    // The top level must be an object, so even an empty array is refused.
    EXPECT_FALSE(PlayerStatistics::FromJson(nlohmann::ordered_json::array(), target, error));

    // A member missing (written before the field existed) keeps the constructor value.
    json = nlohmann::ordered_json{{"_coin", 5}};
    ASSERT_TRUE(PlayerStatistics::FromJson(json, target, error)) << error;
    EXPECT_EQ(target._coin, 5);
    // The 10 comes from the PlayerStatistics constructor, since the JSON holds nothing but the
    // coins.
    EXPECT_EQ(target._skillPointRechargeItem, 10);
}

}  // namespace
