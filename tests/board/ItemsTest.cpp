// The board side of the items and the other board operations: the Cleaner and its delayed
// snapshot, the item checks, the highlight looks, the Hammer's demolition, the sort along the
// snake path, clearing the board and a new skin shown on the rides of a tier.
#include <gtest/gtest.h>

#include <vector>

#include "tests/board/BoardRulesFixture.h"

namespace {
using boardrules::BoardRulesFixture;
using boardrules::PlacedRide;
using boardrules::Tiers;

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};

class ItemsTest : public BoardRulesFixture {};

// Steps to 0.4 s, where only the input lock is visible, then to 0.6 s, past the delay. By then the
// removal, the snapshot, the sound and the unlocking must all have happened. The one earlier state
// is the resumed board itself.
TEST_F(ItemsTest, TheCleanerRemovesTiersOneAndTwoHalfASecondLaterThenTakesTheSnapshot) {
    Resume({{0, 0, 1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 50);
    _board->ClearTier1_Tier2();
    EXPECT_FALSE(IsInputEnable());
    _game.StepSeconds(0.4f);
    EXPECT_EQ(_board->GetLendRideList().size(), 4u);
    EXPECT_EQ(_board->GetPrevStateCount(), 1);
    EXPECT_EQ(Plays(SfxType::Clear), 0u);

    _game.StepSeconds(0.2f);
    EXPECT_EQ(_board->GetBoardTiers(), Tiers({{3, 3, 3}}));
    EXPECT_EQ(_board->GetRideList().size(), 15u);
    ASSERT_EQ(_board->GetPrevStateCount(), 2);
    // The snapshot shows the board after the removal. Taken at the tap, it would still hold the
    // tier-1 and tier-2 rides.
    EXPECT_EQ(History()._prevRideIndexList.back(), Tiers({{3, 3, 3}}));
    EXPECT_EQ(History()._prevScoreList.back(), 50);
    EXPECT_TRUE(IsInputEnable());
    EXPECT_EQ(Plays(SfxType::Clear), 1u);
}

// The new board again has rides of tiers 1 and 2, so a Cleaner left over from the old board would
// remove them. It would also add a second state to the history.
TEST_F(ItemsTest, ARebuildCancelsAPendingCleaner) {
    Resume({{0, 0, 1}, {3, 3, 3}});
    _board->ClearTier1_Tier2();
    Resume({{1, 1, 1}, {2, 2, 2}});  // a new board before the Cleaner has done its work
    _game.StepSeconds(0.6f);
    EXPECT_EQ(_board->GetBoardTiers(), Tiers({{1, 1, 1}, {2, 2, 2}}));
    EXPECT_EQ(_board->GetPrevStateCount(), 1);
}

// Undo tapped while the Cleaner is still under way steps back over the Cleaner: the board before
// it returns whole, and the history is what it was before the Cleaner.
TEST_F(ItemsTest, UndoDuringTheCleanerRestoresTheBoardBeforeIt) {
    std::vector<int32_t> before(16), beforeThat;
    // Each row holds tiers 1 to 4, the last one only 1 to 3, so the Cleaner has both rides to
    // remove and rides to keep.
    for (int k = 0; k < 15; ++k) before[static_cast<size_t>(k)] = 1 + k % 4;  // [3][3] free
    beforeThat = before;
    // The older state lacks the ride on [3][2]. An undo that stepped back one state too far would
    // be seen by that gap.
    beforeThat[14] = 0;
    Resume({beforeThat, before}, {30, 40});
    _board->ClearTier1_Tier2();
    _board->UndoPlayBoard();
    EXPECT_EQ(_board->GetBoardTiers(), before);
    // Waits past the moment the Cleaner was due. It must neither remove rides from the restored
    // board nor add its snapshot.
    _game.StepSeconds(0.6f);
    EXPECT_EQ(_board->GetBoardTiers(), before);
    EXPECT_EQ(History()._prevRideIndexList, (std::vector<std::vector<int32_t>>{beforeThat, before}));
    EXPECT_EQ(History()._prevScoreList, (std::vector<int32_t>{30, 40}));
    EXPECT_TRUE(IsInputEnable());
}

// The Cleaner needs something to remove and something to leave: at least one ride of tier 1 or 2
// and at least one of tier 3 or higher. The Hammer looks only at the number of rides, so the last
// one cannot be demolished.
TEST_F(ItemsTest, TheCleanerIsOfferedOnlyWhenARideStaysAndTheHammerWithTwoRides) {
    struct Case {
        const char* name;
        std::vector<PlacedRide> rides;
        bool isClearPossible, isHammerPossible;
    };
    const std::vector<Case> cases = {
        {"tiers 1 and 2 only", {{0, 0, 1}, {0, 1, 2}}, false, true},
        {"tiers 1, 1, 2 and 3", {{0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}}, true, true},
        {"nothing below 3", {{0, 0, 3}, {0, 1, 4}}, false, true},
        {"one ride", {{2, 2, 5}}, false, false},
        {"tier 2 and tier 3", {{0, 0, 2}, {3, 3, 3}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Resume(c.rides);
        EXPECT_EQ(_board->CheckPossibleClearItem(), c.isClearPossible);
        EXPECT_EQ(_board->CheckPossibleHammerItem(), c.isHammerPossible);
    }
}

TEST_F(ItemsTest, ItemModesHighlightTheRidesTheyMayAddress) {
    // [0][0] empty; tiers 1, 10 and 11 on [1][0], [2][0], [3][0].
    Resume({{1, 0, 1}, {2, 0, 10}, {3, 0, 11}});
    struct Look {
        Color tile;
        Color ride;
        bool isLabelOn;
    };
    // An empty tile has no ride to ask, so it reports white and no label, which lets one table row
    // describe tiles with and without a ride.
    auto lookOf = [&](int i) {
        RideController* ride = Tile(i, 0)->GetRide();
        return Look{Tile(i, 0)->GetTileColor(), ride ? ride->GetRideColor() : kWhite, ride && ride->IsTierTextOn()};
    };
    struct Case {
        const char* name;
        void (*mode)(PlayBoardController&);
        Look looks[4];  // [0][0] to [3][0]
    };
    // The modes follow each other on one board without a reset. [3][0] is grey after the first, so
    // the second must actively turn it white again and not merely grey out others. In the first
    // mode the tier-11 ride is grey but keeps its label.
    const Case cases[] = {
        {"MagicStick: tiers 1 to 10",
         [](PlayBoardController& board) { board.SetOnPlusItemBoard(); },
         {{kGrey, kWhite, false}, {kWhite, kWhite, true}, {kWhite, kWhite, true}, {kGrey, kGrey, true}}},
        {"Hammer: every ride",
         [](PlayBoardController& board) { board.SetOnHammerItemBoard(); },
         {{kGrey, kWhite, false}, {kWhite, kWhite, true}, {kWhite, kWhite, true}, {kWhite, kWhite, true}}},
        {"off",
         [](PlayBoardController& board) { board.SetOffMode(); },
         {{kWhite, kWhite, false}, {kWhite, kWhite, false}, {kWhite, kWhite, false}, {kWhite, kWhite, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.mode(*_board);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Look look = lookOf(i);
            EXPECT_EQ(look.tile, c.looks[i].tile);
            EXPECT_EQ(look.ride, c.looks[i].ride);
            EXPECT_EQ(look.isLabelOn, c.looks[i].isLabelOn);
        }
    }
}

TEST_F(ItemsTest, TheHammerDemolishesOneRideOnce) {
    Resume({{1, 1, 2}, {2, 1, 4}});
    RideController* ride = Tile(2, 1)->GetRide();
    _board->DestroyRide(ride);
    EXPECT_EQ(_board->GetBoardTiers(), Tiers({{1, 1, 2}}));
    EXPECT_EQ(_board->GetRideList().size(), 15u);
    EXPECT_EQ(ride->GetTier(), 0);

    // A second call for the same piece (already back in the pool) is a fault of the caller.
    EXPECT_DEATH(_board->DestroyRide(ride), "DestroyRide on a piece that is not on the board");
    EXPECT_EQ(_board->GetRideList().size(), 15u);
    EXPECT_EQ(_board->GetLendRideList().size(), 1u);
}

// The path starts at [3][3] and turns at the end of each row of equal j. The tiers 4, 4, 3, 2, 1
// therefore fill [3][3] to [0][3], and the last ride goes on to [0][2].
TEST_F(ItemsTest, TheSortPacksRidesAlongTheSnakePathHighestFirst) {
    Resume({{0, 0, 1}, {2, 1, 4}, {3, 0, 2}, {1, 2, 4}, {2, 3, 3}}, 80);
    _board->SortBuilding();
    EXPECT_EQ(_board->GetBoardTiers(), Tiers({{3, 3, 4}, {2, 3, 4}, {1, 3, 3}, {0, 3, 2}, {0, 2, 1}}));
    // No time passes after the sort, so the rides must stand on their new tiles at once, without a
    // slide.
    for (RideController* ride : _board->GetLendRideList())
        EXPECT_EQ(ride->GetGameObject()->GetLocalPosition(), ride->GetTile()->GetGameObject()->GetLocalPosition());
    ASSERT_EQ(_board->GetPrevStateCount(), 2);
    EXPECT_EQ(History()._prevRideIndexList.back(), _board->GetBoardTiers());
    // Sorting takes a snapshot of the sorted board and leaves the score as it was.
    EXPECT_EQ(History()._prevScoreList.back(), 80);

    // A full board follows the whole path.
    const int path[16][2] = {{3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {1, 2}, {2, 2}, {3, 2},
                             {3, 1}, {2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}};
    std::vector<PlacedRide> full;
    // The factor 7 mixes the tiers: the first twelve rides take each of 1 to 12 once, and the last
    // four repeat 1, 8, 3 and 10. Because of these pairs, neighbours on the path may be equal.
    for (int k = 0; k < 16; ++k) full.push_back({k / 4, k % 4, 1 + (k * 7) % 12});
    Resume(full);
    _board->SortBuilding();
    for (int k = 1; k < 16; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(TierAt(path[k - 1][0], path[k - 1][1]), TierAt(path[k][0], path[k][1]));
        EXPECT_GT(TierAt(path[k][0], path[k][1]), 0);
    }
}

// Unlike the Cleaner, this empties the board at once, and only the return of the input is delayed.
TEST_F(ItemsTest, ClearAllRideEmptiesTheBoardWithSwipesPaused) {
    Resume({{0, 0, 1}, {1, 1, 5}, {3, 2, 7}});
    _board->ClearAllRide();
    EXPECT_TRUE(_board->GetLendRideList().empty());
    EXPECT_EQ(_board->GetBoardTiers(), Tiers({}));
    EXPECT_FALSE(IsInputEnable());
    _game.StepSeconds(0.6f);
    EXPECT_TRUE(IsInputEnable());
    EXPECT_EQ(Plays(SfxType::Clear), 1u);
}

// The arguments are the tier and then the skin. Both rides of tier 2 change, wherever they stand,
// while the tier-3 ride keeps its skin and its picture.
TEST_F(ItemsTest, ANewSkinShowsOnEveryRideOfItsTier) {
    Resume({{0, 0, 2}, {1, 1, 2}, {2, 2, 3}});
    _board->SetRideSkinState(2, 1);
    EXPECT_EQ(Tile(0, 0)->GetRide()->GetShownSkinIndex(), 1);
    EXPECT_EQ(Tile(1, 1)->GetRide()->GetShownSkinIndex(), 1);
    EXPECT_EQ(Tile(2, 2)->GetRide()->GetShownSkinIndex(), 0);
    EXPECT_EQ(Tile(2, 2)->GetRide()->GetShownTier(), 3);
}

}  // namespace
