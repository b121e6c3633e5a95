#include <gtest/gtest.h>

#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/util/Clock.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestCatalogue.h"

namespace {

// A catalogue with the given number of skins per tier; every skin needs 3, 4, 5, 6, 7 copies.
std::string Catalogue(const std::vector<int>& skinCounts) {
    // The level function ignores its first two arguments, so the same price applies to all skins:
    // level 1 gives "3" and level 2 gives "4". The copy counts in the tests below follow from
    // this.
    TestCatalogueOptions options;
    options._level = [](int, int, int level) {
        TestSkinLevel v;
        v._exp = std::to_string(level + 2);
        v._skill = "1";
        return v;
    };
    return MakeTestCatalogue(skinCounts, options);
}

// GoogleTest builds a new fixture, and with it a new HeadlessGame, for each test. The expected
// defaults, such as 1000 coins, depend on no record being left over from an earlier test.
class GameDataManagerTest : public ::testing::Test {
protected:
    // ASSERT_TRUE needs a function returning void and leaves just this helper on failure, so the
    // calling test would still run on.
    void UseCatalogue(const std::vector<int>& skinCounts) {
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(Catalogue(skinCounts), "test catalogue"));
    }
    GameDataManager& Data() { return GameDataManager::GetSharedInstance(); }
    PlayerStatistics& Stat() { return Data()._playerStat; }

    HeadlessGame _game;  // local now: 2026/06/15 13:00:00
};

TEST_F(GameDataManagerTest, SharedInstanceLivesOnAKeptObject) {
    GameDataManager& first = Data();
    GameObject* object = GameObject::FindGlobal("GameDataManager");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<GameDataManager>(), &first);
    EXPECT_EQ(object->GetScene(), Engine::GetSharedInstance().GetPersistentScene());
    Stat()._coin = 4321;
    Engine::GetSharedInstance().ReplaceActiveScene("GameScene");
    EXPECT_EQ(&Data(), &first);
    EXPECT_EQ(Stat()._coin, 4321);
}

// Looks at the record as constructed, with no catalogue and no first-run call. The skin lists are
// therefore empty and the start items are 0, 0, 0 rather than the 0, 3, 3 of a first run.
TEST_F(GameDataManagerTest, FreshRecordBeforeTheFirstRun) {
    const PlayerStatistics& stat = Stat();
    EXPECT_EQ(stat._foundTier, 1);
    EXPECT_EQ(stat._coin, 1000);
    EXPECT_EQ(stat._skillPointRechargeItem, 10);
    EXPECT_TRUE(stat._skinLevelList.empty());
    EXPECT_EQ(stat._startItemCount, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(stat._feverModeExpireTime.GetTicks(), 0);
    EXPECT_TRUE(Data()._prevData._prevRideIndexList.empty());
}

TEST_F(GameDataManagerTest, FirstRunRecordOwnsTierOneBasicAndTheThemeSkins) {
    // Init supplies the catalogue here instead of UseCatalogue, because the ownership rule below
    // is checked over 18 tiers.
    ASSERT_TRUE(RideManager::Init());
    const RideManager& rides = RideManager::GetSharedInstance();
    Stat()._coin = 5;  // whatever was there is replaced
    Data().CreateFirstRunPlayerStatistics();
    const PlayerStatistics& stat = Stat();

    EXPECT_EQ(stat._coin, 1000);
    EXPECT_EQ(stat._foundTier, 1);
    EXPECT_EQ(stat._gem, 0);
    EXPECT_EQ(stat._bestScore, 0);
    EXPECT_EQ(stat._skillPoint, 0.0f);
    EXPECT_EQ(stat._skillPointRechargeItem, 10);
    EXPECT_EQ(stat._startItemCount, (std::array<int32_t, 3>{0, 3, 3}));
    // Ten years before the local day 2026/06/15, with the time 13:00 dropped. Both times already
    // lie in the past on a first run.
    EXPECT_EQ(stat._feverModeExpireTime, DateTime::FromParts(2016, 6, 15));
    EXPECT_EQ(stat._dailyFreeGatchaTime, DateTime::FromParts(2016, 6, 15));
    EXPECT_FALSE(stat._isFeverMode || stat._isFreeGatcha || stat._isTutorialClear || stat._isCantMovePopup);
    EXPECT_EQ(stat._gatchaCount + stat._cumulativeGatchaCount, 0);

    ASSERT_EQ(stat._selectedSkinIndexList.size(), 18u);
    ASSERT_EQ(stat._skinNewList.size(), 18u);
    for (int tier = 1; tier <= 18; ++tier) {
        EXPECT_EQ(Data().GetSelectedSkinIndex(tier), 0);
        ASSERT_EQ(stat._skinLevelList[tier - 1].size(), static_cast<size_t>(rides.GetSkinCount(tier)));
        for (int skin = 0; skin < rides.GetSkinCount(tier); ++skin) {
            // The theme skins are indexes 4 to 6 in tiers 1 to 17 and everything from index 1 in
            // tier 18. In tier 1 this makes skins 0, 4, 5 and 6 owned, each with level 1 and one
            // copy, but only 4, 5 and 6 are marked new.
            const bool isTheme = tier == 18 ? skin >= 1 : (skin >= 4 && skin <= 6);
            const bool isOwned = isTheme || (tier == 1 && skin == 0);
            EXPECT_EQ(Data().GetSkinLevelIndex(tier, skin), isOwned ? 1 : 0) << tier << "/" << skin;
            EXPECT_EQ(Data().GetCurrentSkinCount(tier, skin), isOwned ? 1 : 0) << tier << "/" << skin;
            EXPECT_EQ(Data().GetIsNewSkin(tier, skin), isTheme) << tier << "/" << skin;
        }
    }
}

TEST_F(GameDataManagerTest, TenYearsBackIsCalendarArithmetic) {
    // Local today 2024-02-29: ten years back there is no 29 February.
    Clock::SetFixedUtcTicks(DateTime::FromParts(2024, 2, 29, 10, 0, 0, DateTime::Kind::Utc).GetTicks());
    // One tier with two skins has no indexes 4 to 6, so the first-run record must also be built
    // when theme skins are absent.
    UseCatalogue({2});
    Data().CreateFirstRunPlayerStatistics();
    // The day falls back to the last one in February. Subtracting 3650 days instead would give
    // 2014-03-03.
    EXPECT_EQ(Stat()._feverModeExpireTime, DateTime::FromParts(2014, 2, 28));
    EXPECT_EQ(Stat()._dailyFreeGatchaTime.GetKind(), DateTime::Kind::Local);
}

// The call returns true only when a copy raises the level. Taking ownership of a skin returns
// false although the level goes from 0 to 1.
TEST_F(GameDataManagerTest, AddCurrentSkinCountInAllFourCases) {
    UseCatalogue({3, 2});  // level 1 needs 3 copies, level 2 needs 4
    Data().CreateFirstRunPlayerStatistics();

    // An unowned skin: the first copy owns it and already counts toward level 1.
    EXPECT_FALSE(Data().AddCurrentSkinCount(1, 2));
    EXPECT_EQ(Data().GetSkinLevelIndex(1, 2), 1);
    EXPECT_EQ(Data().GetCurrentSkinCount(1, 2), 1);
    EXPECT_FALSE(Data().AddCurrentSkinCount(1, 2));
    EXPECT_TRUE(Data().AddCurrentSkinCount(1, 2));  // third copy at level 1
    EXPECT_EQ(Data().GetSkinLevelIndex(1, 2), 2);
    // Reaching a level uses up the copies, so the count starts again at 0, whereas a first copy
    // leaves it at 1.
    EXPECT_EQ(Data().GetCurrentSkinCount(1, 2), 0);
    for (int copy = 1; copy <= 3; ++copy) EXPECT_FALSE(Data().AddCurrentSkinCount(1, 2));
    EXPECT_TRUE(Data().AddCurrentSkinCount(1, 2));  // fourth copy at level 2
    EXPECT_EQ(Data().GetSkinLevelIndex(1, 2), 3);

    // A newly found tier's basic skin starts from exactly one copy, whatever was left over.
    Stat()._skinCurrentCountList[1][0] = 4;
    // The leftover 4 is replaced, not added to. Carried over, it would already exceed the 3 copies
    // that level 1 needs.
    EXPECT_FALSE(Data().AddCurrentSkinCount(2, 0));
    EXPECT_EQ(Data().GetSkinLevelIndex(2, 0), 1);
    EXPECT_EQ(Data().GetCurrentSkinCount(2, 0), 1);

    // A skin at the top level ignores further copies.
    Stat()._skinLevelList[1][1] = 5;
    Stat()._skinCurrentCountList[1][1] = 2;
    EXPECT_FALSE(Data().AddCurrentSkinCount(2, 1));
    EXPECT_EQ(Data().GetSkinLevelIndex(2, 1), 5);
    EXPECT_EQ(Data().GetCurrentSkinCount(2, 1), 2);

    // The record has lists for two tiers, and a third is refused with an exception instead of
    // being added on the fly.
    EXPECT_THROW(Data().AddCurrentSkinCount(3, 0), std::out_of_range);
}

TEST_F(GameDataManagerTest, StoredRecordGrowsToALargerCatalogue) {
    UseCatalogue({3, 2});
    Data().CreateFirstRunPlayerStatistics();
    Data().SetSelectedSkinIndex(1, 2);
    Stat()._skinLevelList[0][2] = 3;
    Stat()._skinCurrentCountList[0][2] = 2;
    Data().SetIsNewSkin(2, 1, true);
    Stat()._isCantMovePopup = true;

    UseCatalogue({3, 3, 2});  // tier 2 gained a skin, tier 3 is new
    Data().GrowPlayerStatistics();
    const PlayerStatistics& stat = Stat();
    EXPECT_EQ(stat._selectedSkinIndexList, (std::vector<int32_t>{2, 0, 0}));
    EXPECT_EQ(stat._skinLevelList, (std::vector<std::vector<int32_t>>{{1, 0, 3}, {0, 0, 0}, {0, 0}}));
    EXPECT_EQ(stat._skinCurrentCountList, (std::vector<std::vector<int32_t>>{{1, 0, 2}, {0, 0, 0}, {0, 0}}));
    EXPECT_EQ(stat._skinNewList,
              (std::vector<std::vector<bool>>{{false, false, false}, {false, true, false}, {false, false}}));
    EXPECT_FALSE(stat._isCantMovePopup);

    // Entries beyond a smaller catalogue stay as they are.
    UseCatalogue({1});
    Data().GrowPlayerStatistics();
    EXPECT_EQ(Stat()._skinLevelList.size(), 3u);
    EXPECT_EQ(Stat()._skinLevelList[0], (std::vector<int32_t>{1, 0, 3}));
}

TEST_F(GameDataManagerTest, PreferenceValuesAndTheirDefaults) {
    GameDataManager& data = Data();
    EXPECT_EQ(data.GetLogInState(), LogInState::FirstTime);
    EXPECT_FALSE(data.GetIsViewTerm());
    EXPECT_EQ(data.GetAdFeverCount(), 0);
    EXPECT_EQ(data.GetRateVersion(), "0.0.0");
    EXPECT_EQ(data.GetInterstitialCoolTime(), DateTime::FromParts(2026, 6, 15));
    EXPECT_LT(data.GetInterstitialCoolTime(), DateTime::Now());

    data.SetLogInState(LogInState::GuestLogIn);
    data.SetAdFeverCount(3);
    data.SetRateVersion("1.2.3");
    data.SetInterstitialCoolTime(DateTime::FromParts(2026, 6, 15, 13, 3, 0));
    EXPECT_EQ(data.GetLogInState(), LogInState::GuestLogIn);
    EXPECT_EQ(data.GetAdFeverCount(), 3);
    EXPECT_EQ(data.GetRateVersion(), "1.2.3");
    EXPECT_EQ(data.GetInterstitialCoolTime(), DateTime::FromParts(2026, 6, 15, 13, 3, 0));
    EXPECT_EQ(Preferences::GetSharedInstance().GetString("InterstitialCoolTime"), "2026/06/15 13:03:00");

    EXPECT_TRUE(Preferences::GetSharedInstance().SetInt("IsViewTerm", 2));
    EXPECT_FALSE(data.GetIsViewTerm());
    data.SetIsViewTerm();
    EXPECT_TRUE(data.GetIsViewTerm());
    EXPECT_EQ(Preferences::GetSharedInstance().GetInt("IsViewTerm"), 1);

    EXPECT_TRUE(Preferences::GetSharedInstance().SetInt("LogInState", 7));
    EXPECT_EQ(data.GetLogInState(), LogInState::FirstTime);
    EXPECT_TRUE(_game.GetLog().ContainsError("\"LogInState\" 7"));
}

}  // namespace
