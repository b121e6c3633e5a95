// Settling a turn in the scene (the rules of the yields are tested on the model,
// TurnSettlementTest): fever coins, the energy cap and its effects, the population and its best,
// the new ride and its free tile; the tutorial's settlement; the three ways of rebuilding the board
// and the sequences that follow a new game.
#include <gtest/gtest.h>

#include <string>

#include "board/Constants.h"
#include "board/PeopleController.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleEmitter.h"
#include "playscreen/PlaySceneUIController.h"
#include "playscreen/PlayingTutorialUIController.h"
#include "playscreen/StartAdItemUIController.h"
#include "tests/board/BoardRulesFixture.h"
#include "tutorial/TutorialUIController.h"

namespace {
using boardrules::BoardRulesFixture;
using boardrules::PlacedRide;
using boardrules::SkillPointOf;
using boardrules::Tiers;

// The tests lay out a board with Resume or NewGame, adjust the player record, trigger a settlement
// or a rebuild, and compare the board, Record() and the snapshots in History(). Populations and
// tiers are exact; the new ride's tile is random, so tests check counts or leave one tile free.
class RespawnTest : public BoardRulesFixture {
protected:
    // A screen component on an object of its own, hidden until the board opens it.
    template <class T>
    T* AddHiddenScreen(const char* name) {
        // The component is attached before the object is deactivated, so the caller receives a
        // screen whose object is already inactive.
        GameObject* object = GameObject::Create(name);
        T* screen = object->AddComponent<T>();
        object->SetActive(false);
        return screen;
    }
    // Dereferences the effect without a check, so a test must first assert that the board has one.
    int ParticleCount() const { return _board->GetSkillPointGetEffect()->GetParticleCount(); }
};

TEST_F(RespawnTest, FeverDoublesTheCoinsButNotTheirChance) {
    // Level 3: a 50 % fee. 400 settlements in fever pay about 400 coins; a doubled chance would
    // pay 800.
    PlayerStatistics& record = Record();
    // The first index is the tier less one: [2][0] is skin 0 of tier 3, the tier of the ride laid
    // out below.
    record._skinLevelList[2][0] = 3;
    record._isFeverMode = true;
    const int coins = record._coin;
    for (int turn = 0; turn < 400; ++turn) {
        // Laying the board out afresh each turn keeps a single tier-3 ride in every settlement;
        // otherwise the rides added by Respawn would pile up and bring fee draws of their own.
        Resume({{1, 1, 3}});
        _board->Respawn(1);
    }
    const int paid = record._coin - coins;
    // Each payment in fever is 2 coins, so an odd total would mean that some payment was not
    // doubled.
    EXPECT_EQ(paid % 2, 0);
    // About 200 of the 400 draws pay, with a standard deviation of 10 payments or 20 coins. The
    // limits of 320 and 480 thus lie four deviations from 400, and well short of the 800 of a
    // doubled chance.
    EXPECT_GT(paid, 320);
    EXPECT_LT(paid, 480);
}

TEST_F(RespawnTest, EnergyStopsAtTheCapReachedDuringTheSettlement) {
    struct Case {
        const char* name;
        float energyBefore;
        float energyAfter;
        int effects;  // energy effects played: one per turn in which any ride yielded
    };
    const float yield = SkillPointOf(3, 0, 1);
    const Case cases[] = {
        {"far from the cap: all three yield", 0, 3 * yield, 1},
        {"the first ride fills the gauge; the other two yield nothing", 199990, 200000, 1},
        {"already full", 200000, 200000, 0},
    };
    Record()._skinLevelList[2][0] = 1;
    ParticleEmitter* effect = _board->GetSkillPointGetEffect();
    ASSERT_NE(effect, nullptr);
    effect->Clear();
    effect->Play();
    const int burst = effect->GetParticleCount();
    ASSERT_GT(burst, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resume({{0, 0, 3}, {1, 1, 3}, {2, 2, 3}});
        Record()._skillPoint = c.energyBefore;
        effect->Clear();
        _board->Respawn(1);
        EXPECT_FLOAT_EQ(Record()._skillPoint, c.energyAfter);
        EXPECT_EQ(ParticleCount(), c.effects * burst);
    }
}

TEST_F(RespawnTest, ASettledMergeAddsItsPointsAndTakesTheSnapshot) {
    for (int32_t bestBefore : {0, 1000}) {
        SCOPED_TRACE("best population " + std::to_string(bestBefore));
        Record()._bestScore = bestBefore;
        Resume({{0, 0, 1}, {1, 0, 1}}, 40);
        // The move only sets the 5 merge points aside in the matching score; Respawn then adds
        // them to the population, 40 + 5 = 45, and clears them. A best of 0 rises to 45, while one
        // of 1000 stays.
        _board->MoveTileDirection(Direction::Left);
        ASSERT_EQ(_board->GetMatchingScore(), 5);
        _board->Respawn(2);

        EXPECT_EQ(_board->GetCurrentScore(), 45);
        EXPECT_EQ(_board->GetMatchingScore(), 0);
        EXPECT_EQ(Record()._bestScore, std::max(bestBefore, 45));
        EXPECT_EQ(_board->GetCurrentMaxTier(), 2);
        // The absorbed piece is back in the pool; the merged ride and the new one stand.
        EXPECT_EQ(_board->GetLendRideList().size(), 2u);
        // The pool holds 16 rides in all, so two lent rides leave 14.
        EXPECT_EQ(_board->GetRideList().size(), 14u);
        EXPECT_EQ(TierAt(0, 0), 2);
        // A ride that kept its merged mark or its target tile would carry state of the finished
        // move into the next one.
        for (RideController* ride : _board->GetLendRideList()) {
            EXPECT_GE(ride->GetTier(), 1);
            EXPECT_FALSE(ride->GetIsMerged());
            EXPECT_EQ(ride->GetTargetTile(), nullptr);
        }
        // One snapshot comes from the resumed game and the second from this settlement; it must
        // hold the board with the new ride already placed.
        ASSERT_EQ(History()._prevRideIndexList.size(), 2u);
        EXPECT_EQ(History()._prevRideIndexList.back(), _board->GetBoardTiers());
        EXPECT_EQ(History()._prevScoreList.back(), 45);
    }
}

TEST_F(RespawnTest, ASettlementPastAVisitorThresholdRunsItsCheckOnce) {
    struct Case {
        int32_t populationBefore;  // a merge of two tier-1 rides adds 5
        int32_t peopleCreateScore, specialPeopleCreateScore;
    };
    // Ordinary thresholds are multiples of 100, special ones multiples of 170, and each moves on
    // when the population is strictly above it. From 166 the merge gives 171: that passes 170, so
    // the special one becomes 340, while the ordinary one was already 200 on resuming.
    const Case cases[] = {
        {95, 100, 170},   // 100 is not above 100
        {96, 200, 170},   // 101
        {166, 200, 340},  // 171
        {30, 100, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.populationBefore);
        Resume({{0, 0, 1}, {1, 0, 1}}, c.populationBefore);
        _board->MoveTileDirection(Direction::Left);
        _board->Respawn(1);
        EXPECT_EQ(_board->GetPeopleCreateScore(), c.peopleCreateScore);
        EXPECT_EQ(_board->GetSpecialPeopleCreateScore(), c.specialPeopleCreateScore);
    }
}

TEST_F(RespawnTest, TheNewRideTakesAFreeTileAndNoneOnAFullBoard) {
    std::vector<PlacedRide> full;
    for (int i = 0; i < boardrules::kSize; ++i)
        for (int j = 0; j < boardrules::kSize; ++j) full.push_back({i, j, 1 + (i + j) % 2});
    Resume(full);
    const std::vector<int32_t> tiers = _board->GetBoardTiers();
    EXPECT_EQ(_board->RandomConstructRide(1), nullptr);
    EXPECT_EQ(_board->GetBoardTiers(), tiers);
    EXPECT_EQ(_board->GetLendRideList().size(), 16u);
    EXPECT_TRUE(_game.GetLog().Contains("no free tile"));

    // One free tile left: it receives the ride, whatever the draw.
    full.pop_back();
    // The entry removed was the last one pushed, {3, 3}, which is why the ride is expected on that
    // tile.
    Resume(full);
    RideController* ride = _board->RandomConstructRide(2);
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->GetTile(), Tile(3, 3));
    EXPECT_EQ(TierAt(3, 3), 2);
}

TEST_F(RespawnTest, ANewRideOfANewTierIsRecordedAsFound) {
    Resume({{0, 0, 1}});
    ASSERT_EQ(Record()._foundTier, 1);
    GameDataManager& data = GameDataManager::GetSharedInstance();
    // Found tiers may be skipped: going from 1 straight to 4 grants the first skin of tier 4 at
    // level 1 and marks it new. Tier 2, placed afterwards, is below the highest found tier and so
    // stays at level 0.
    ASSERT_NE(_board->RandomConstructRide(4), nullptr);
    EXPECT_EQ(Record()._foundTier, 4);
    EXPECT_EQ(data.GetSkinLevelIndex(4, 0), 1);
    EXPECT_TRUE(data.GetIsNewSkin(4, 0));
    // A lower tier changes nothing.
    ASSERT_NE(_board->RandomConstructRide(2), nullptr);
    EXPECT_EQ(Record()._foundTier, 4);
    EXPECT_EQ(data.GetSkinLevelIndex(2, 0), 0);
}

TEST_F(RespawnTest, TheTutorialsSettlementOnlyReleasesAndPlaces) {
    Resume({{0, 0, 1}, {1, 0, 1}});
    _board->MoveTileDirection(Direction::Left);
    // Places a tier-1 ride on the given tile [3][2] instead of drawing one. The merge's points do
    // not reach the population, no energy is paid, and the snapshot count stays at the one from
    // resuming.
    _board->TutorialRespawn(3, 2);
    EXPECT_EQ(_board->GetLendRideList().size(), 2u);
    EXPECT_EQ(TierAt(0, 0), 2);
    EXPECT_EQ(TierAt(3, 2), 1);
    EXPECT_EQ(_board->GetCurrentScore(), 0);
    EXPECT_FLOAT_EQ(Record()._skillPoint, 0);
    EXPECT_EQ(History()._prevRideIndexList.size(), 1u);
}

TEST_F(RespawnTest, AResumedGameRestoresBoardPopulationAndVisitorThresholds) {
    Record()._skillPoint = 60000;
    Resume({{1, 2, 3}, {2, 1, 1}}, 200);
    _board->SetResultPeople();  // visitors on the board: 1 ordinary, 1 coin, 1 energy
    ASSERT_EQ(_board->GetPeopleList().size() + _board->GetSpecialPeopleList().size(), 3u);

    // With two snapshots saved, the last one is restored. For a population of 345 the thresholds
    // become the next multiples above it: 400 for 100 and 510 for 170.
    Resume({Tiers({{0, 0, 5}}), Tiers({{1, 2, 3}, {3, 0, 2}})}, {120, 345});
    EXPECT_EQ(_board->GetCurrentScore(), 345);
    EXPECT_EQ(_board->GetPeopleCreateScore(), 400);
    EXPECT_EQ(_board->GetSpecialPeopleCreateScore(), 510);
    EXPECT_EQ(_board->GetCurrentMaxTier(), 0);
    EXPECT_FLOAT_EQ(Record()._skillPoint, 60000);
    EXPECT_EQ(History()._prevRideIndexList.size(), 2u);  // resuming takes no snapshot
    EXPECT_TRUE(_board->GetPeopleList().empty());
    EXPECT_TRUE(_board->GetSpecialPeopleList().empty());
    _game.Step();
    EXPECT_EQ(_board->GetPeopleAnchor()->GetChildCount(), 0u);
}

TEST_F(RespawnTest, ANewGameStartsFromTwoTierOneRidesAndAnEmptyGauge) {
    Resume({{0, 0, 4}, {1, 1, 4}}, 500);
    // Set after Resume, so that the zero expected below can only come from starting the new game.
    Record()._skillPoint = 90000;
    NewGame();
    EXPECT_EQ(_board->GetCurrentScore(), 0);
    EXPECT_EQ(_board->GetPeopleCreateScore(), 100);
    EXPECT_EQ(_board->GetSpecialPeopleCreateScore(), 170);
    EXPECT_FLOAT_EQ(Record()._skillPoint, 0);
    ASSERT_EQ(_board->GetLendRideList().size(), 2u);
    for (RideController* ride : _board->GetLendRideList()) EXPECT_EQ(ride->GetTier(), 1);
    ASSERT_EQ(History()._prevRideIndexList.size(), 1u);
    EXPECT_EQ(History()._prevRideIndexList[0], _board->GetBoardTiers());
    EXPECT_EQ(History()._prevScoreList, std::vector<int32_t>{0});
}

// A saved board that cannot be laid out, or an empty one (no swipe could ever bring a ride onto
// it), starts a new game.
TEST_F(RespawnTest, ASavedBoardThatCannotBeLaidOutOrIsEmptyStartsANewGame) {
    struct Case {
        const char* name;
        std::vector<int32_t> saved;
        const char* error;
    };
    const Case cases[] = {
        {"damaged", {1, 2, 3}, "saved board cannot be laid out"},
        {"empty", std::vector<int32_t>(16, 0), "saved board is empty"},
    };
    _game.ExpectError("BOARD: a layout needs 16 tiers");
    _game.ExpectError("BOARD: the saved board is empty");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        History()._prevRideIndexList = {c.saved};
        History()._prevScoreList = {77};
        _board->RegenerateBoard();
        EXPECT_TRUE(_game.GetLog().ContainsError(c.error));
        EXPECT_EQ(_board->GetCurrentScore(), 0);
        EXPECT_EQ(_board->GetLendRideList().size(), 2u);
        ASSERT_EQ(History()._prevRideIndexList.size(), 1u);
        EXPECT_EQ(History()._prevRideIndexList[0], _board->GetBoardTiers());
    }
}

TEST_F(RespawnTest, ARebuildBeforeTheBoardIsBuiltKeepsTheSavedGame) {
    ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
    // Takes the instance of the scene just loaded, which is not built yet. A rebuild at this point
    // must stop with an error; falling back to a new game would overwrite the player's saved
    // board.
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    ASSERT_FALSE(board->IsBuilt());
    History()._prevRideIndexList = {Tiers({{0, 0, 3}})};
    History()._prevScoreList = {30};
    board->RegenerateBoard();
    EXPECT_TRUE(_game.GetLog().ContainsError("before the board was built"));
    EXPECT_EQ(History()._prevRideIndexList, std::vector<std::vector<int32_t>>{Tiers({{0, 0, 3}})});
}

TEST_F(RespawnTest, TheFirstPlayTutorialOpensHalfASecondAfterAnEmptyBoard) {
    GameObject* screen = GameObject::Instantiate(Resources::LoadPrefab("Prefabs/TutorialUI"));
    auto* tutorial = screen->GetComponent<TutorialUIController>();
    screen->SetActive(false);
    Resume({{0, 0, 3}}, 30);
    Record()._isTutorialClear = false;
    _board->RegenerateBoard();
    EXPECT_TRUE(_board->GetLendRideList().empty());
    _game.StepSeconds(0.4f);
    EXPECT_FALSE(tutorial->GetIsActive());
    _game.StepSeconds(0.2f);
    EXPECT_TRUE(tutorial->GetIsActive());
    EXPECT_TRUE(tutorial->GetIsFirstTutorial());
    EXPECT_TRUE(_board->GetLendRideList().empty());
}

TEST_F(RespawnTest, WithoutATutorialScreenTheFirstPlayGoesStraightToANewGame) {
    Record()._isTutorialClear = false;
    NewGame();
    EXPECT_TRUE(_game.GetLog().Contains("no first-play tutorial"));
    EXPECT_EQ(_board->GetLendRideList().size(), 2u);
    EXPECT_EQ(History()._prevRideIndexList.size(), 1u);
    EXPECT_FALSE(Record()._isTutorialClear);  // still due where the scene has the tutorial
}

TEST_F(RespawnTest, ANewGameOpensTheLotteryTutorialTheBoostTutorialOrTheStartAdOffer) {
    PlayingTutorialUIController* playingTutorial = PlayingTutorialUIController::_sharedInstance;
    StartAdItemUIController* startAd = StartAdItemUIController::_sharedInstance;
    ASSERT_NE(playingTutorial, nullptr);
    ASSERT_NE(startAd, nullptr);
    PlaySceneUIController* hud = PlaySceneUIController::_sharedInstance;
    ASSERT_NE(hud, nullptr);
    enum class Opened { Nothing, Lottery, Boost, StartAd };
    struct Case {
        const char* name;
        bool isGatchTutorial, isBoostTutorial;
        int foundTier;
        Opened first;      // 0.5 s after the rebuild
        Opened afterPlay;  // after the lottery tab was left for the play tab
    };
    const Case cases[] = {
        {"lottery tutorial, then the boost tutorial", false, false, 1, Opened::Lottery, Opened::Boost},
        {"lottery tutorial, then the start ad offer", false, true, 5, Opened::Lottery, Opened::StartAd},
        {"lottery tutorial, then no offer below tier 5", false, true, 4, Opened::Lottery, Opened::Nothing},
        {"boost tutorial", true, false, 9, Opened::Boost, Opened::Boost},
        {"start ad offer", true, true, 5, Opened::StartAd, Opened::StartAd},
        {"no offer for a highest found tier of 4", true, true, 4, Opened::Nothing, Opened::Nothing},
    };
    auto opened = [&] {
        if (startAd->IsOnUI()) return Opened::StartAd;
        if (!playingTutorial->IsOnUI()) return Opened::Nothing;
        return playingTutorial->GetPlayingTutorialType() == PlayingTutorialType::FreeGatchaTutorial ? Opened::Lottery
                                                                                                    : Opened::Boost;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playingTutorial->CloseUI();
        startAd->CloseUI();
        hud->SetTab(TabState::Play);
        Record()._isGatchTutorial = c.isGatchTutorial;
        Record()._isBoostTutorial = c.isBoostTutorial;
        Record()._foundTier = c.foundTier;
        NewGame();
        _game.StepSeconds(0.4f);
        EXPECT_EQ(opened(), Opened::Nothing);
        _game.StepSeconds(0.2f);
        EXPECT_EQ(opened(), c.first);
        if (c.first == Opened::Lottery) {
            EXPECT_EQ(hud->GetTabState(), TabState::Gatcha);
            playingTutorial->CloseUI();
            _game.StepSeconds(2);
            EXPECT_EQ(opened(), Opened::Nothing);  // still on the lottery tab
            hud->SetTab(TabState::Play);
        }
        _game.StepSeconds(1.1f);
        EXPECT_EQ(opened(), c.afterPlay);
    }
}

}  // namespace
