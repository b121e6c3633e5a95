// The board in the scene: grid, placement and neighbour links, the piece pool through random
// play, the pieces a move hands to tiles, and the first-found grant of PlusOneTier. The rules
// themselves are tested on the model (BoardModelTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/ReferenceRule.h"

using namespace boardtest;
using boardreference::ReferenceLine;

namespace {

using BoardTest = BoardFixture;

// Raising i moves a tile right and up by half a tile, raising j left and up. The kSize * h / 2
// term shifts the grid down: with h = 1.54, tile [0][0] has y = -3.08 + 0.4 = -2.68, and [3][3]
// lies 6 half heights higher at 1.94. Depth runs from -8 at [0][0] to -2 at [3][3].
TEST_F(BoardTest, TilesArePlacedAsADiamondAndNamedByCell) {
    const float w = PlayBoardController::_tileWidth, h = PlayBoardController::_tileHeight;
    GameObject* anchor = GameObject::FindGlobal("PlayBoard/TileAnchor");
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetChildCount(), static_cast<size_t>(kSize * kSize));
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            GameObject* tile = Tile(i, j)->GetGameObject();
            EXPECT_EQ(tile->GetName(), "Tile_" + std::to_string(i) + "_" + std::to_string(j));
            EXPECT_EQ(tile->GetParent(), anchor);
            Vec3 p = tile->GetLocalPosition();
            EXPECT_FLOAT_EQ(p.x, i * w * 0.5f - j * w * 0.5f) << i << "," << j;
            EXPECT_FLOAT_EQ(p.y, i * h * 0.5f + j * h * 0.5f - kSize * h * 0.5f + 0.4f) << i << "," << j;
            EXPECT_FLOAT_EQ(p.z, static_cast<float>(i + j - 2 * kSize)) << i << "," << j;
        }
    }
    // [0][0] is the bottom corner and the nearest; [3][3] the top corner.
    EXPECT_EQ(Tile(0, 0)->GetGameObject(), GameObject::FindGlobal("PlayBoard/TileAnchor/Tile_0_0"));
    EXPECT_FLOAT_EQ(Tile(0, 0)->GetGameObject()->GetLocalPosition().y, -2.68f);
    EXPECT_FLOAT_EQ(Tile(3, 3)->GetGameObject()->GetLocalPosition().y, 1.94f);
}

// Ties the three meanings of a direction together: the grid step, the linked tile and the way it
// points on screen. Upper, for example, raises j, which lowers x and raises y, so it points to the
// upper left.
TEST_F(BoardTest, NeighboursFollowTheGridAndPointAlongTheScreenDiagonals) {
    struct Case {
        Direction dir;
        int di, dj;
        float signX, signY;  // on screen
    };
    const Case cases[] = {
        {Direction::Upper, 0, 1, -1, 1},
        {Direction::Lower, 0, -1, 1, -1},
        {Direction::Right, 1, 0, 1, 1},
        {Direction::Left, -1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < kSize; ++i) {
            for (int j = 0; j < kSize; ++j) {
                TileController* n = Tile(i, j)->GetNearbyTile(c.dir);
                EXPECT_EQ(n, Tile(i + c.di, j + c.dj)) << Name(c.dir) << " of " << i << "," << j;
                // A tile on the edge has no neighbour on that side, and there is then no offset to
                // measure.
                if (!n) continue;
                Vec3 d = n->GetGameObject()->GetLocalPosition() - Tile(i, j)->GetGameObject()->GetLocalPosition();
                EXPECT_GT(d.x * c.signX, 0) << Name(c.dir);
                EXPECT_GT(d.y * c.signY, 0) << Name(c.dir);
            }
        }
    }
    EXPECT_EQ(Tile(1, 1)->GetNearbyTile(Direction::None), nullptr);
}

TEST_F(BoardTest, PoolStartsWithOneIdlePiecePerTileAndIsBuiltOnce) {
    ASSERT_EQ(_board->GetRideList().size(), static_cast<size_t>(kSize * kSize));
    EXPECT_TRUE(_board->GetLendRideList().empty());
    const GameObject* scenePiece = GameObject::FindGlobal("PlayBoard/RideAnchor/Ride");
    EXPECT_TRUE(std::any_of(_board->GetRideList().begin(), _board->GetRideList().end(), [&](RideController* r) {
        return r->GetGameObject() == scenePiece;
    })) << "the scene's piece is one of the pool";
    for (RideController* ride : _board->GetRideList()) {
        EXPECT_EQ(ride->GetTier(), 0);
        EXPECT_FALSE(ride->IsPictureShown());
        EXPECT_EQ(ride->GetGameObject()->GetLocalPosition(), PlayBoardController::kPoolPosition);
        EXPECT_EQ(ride->GetGameObject()->GetLocalScale(), Vec3::One());
    }
    // Building twice is a fault of the caller: the assert stops a test program.
    EXPECT_DEATH(_board->InitBoard(kSize), "InitBoard\\(4\\) on a board already built");
    EXPECT_EQ(_board->GetRideList().size(), static_cast<size_t>(kSize * kSize));
    EXPECT_EQ(GameObject::FindGlobal("PlayBoard/TileAnchor")->GetChildCount(), static_cast<size_t>(kSize * kSize));
}

TEST_F(BoardTest, EachDirectionMovesTowardsItsLeadingTile) {
    struct Case {
        Direction dir;
        int fromI, fromJ, toI, toJ;
    };
    const Case cases[] = {
        {Direction::Left, 2, 1, 0, 1},  {Direction::Right, 1, 2, 3, 2}, {Direction::Lower, 1, 2, 1, 0},
        {Direction::Upper, 2, 1, 2, 3}, {Direction::None, 2, 1, 2, 1},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> tiers(kSize * kSize, 0);
        tiers[static_cast<size_t>(c.fromI * kSize + c.fromJ)] = 1;
        ASSERT_TRUE(_board->LayOutRides(tiers));
        RideController* ride = Tile(c.fromI, c.fromJ)->GetRide();
        _board->MoveTileDirection(c.dir);
        EXPECT_EQ(Tile(c.toI, c.toJ)->GetRide(), ride) << Name(c.dir);
        EXPECT_EQ(ride->GetTile(), Tile(c.toI, c.toJ)) << Name(c.dir);
        if (c.dir != Direction::None) {
            EXPECT_EQ(Tile(c.fromI, c.fromJ)->GetRide(), nullptr) << Name(c.dir);
        }
        Settle();
    }
}

// The same layout is blocked both ways. Left reads the columns 1 3 1 0, 2 4 2 0, 1 3 0 0 and 2 4 0
// 0; Lower reads the rows 1 2 1 2, 3 4 3 4, 1 2 0 0 and an empty one. No line has a gap before a
// ride or two equal rides side by side.
TEST_F(BoardTest, APackedBoardLeavesTheMoveCountAtZero) {
    // Every ride stands against the Left edge, and the Lower edge, without equal neighbours.
    const std::vector<int32_t> tiers = {1, 2, 1, 2, 3, 4, 3, 4, 1, 2, 0, 0, 0, 0, 0, 0};
    for (Direction dir : {Direction::Left, Direction::Lower}) {
        ASSERT_TRUE(_board->LayOutRides(tiers));
        _board->MoveTileDirection(dir);
        EXPECT_EQ(_board->GetMoveCount(), 0) << Name(dir);
        EXPECT_EQ(_board->GetBoardTiers(), tiers) << Name(dir);
        // A ride that does not move must not be given a target either.
        for (RideController* ride : _board->GetLendRideList()) EXPECT_EQ(ride->GetTargetTile(), nullptr);
    }
}

// Random play: moves in random directions, merged pieces settled, a tier-1 or tier-2 ride placed
// on a random free tile. After every move the pool holds the same 16 pieces, each in exactly one
// list, and the board matches the reference rule.
TEST_F(BoardTest, PoolKeepsItsPiecesThroughRandomPlay) {
    const std::set<RideController*> allPieces(_board->GetRideList().begin(), _board->GetRideList().end());
    Random::Seed(99);
    _board->FixedConstructRide(0, 0, 1);
    _board->FixedConstructRide(2, 3, 1);
    int moves = 0;
    for (int turn = 0; turn < 600; ++turn) {
        const Direction dir = kDirections[static_cast<size_t>(Random::Range(0, 4))];
        std::vector<std::vector<int>> expectedLines;
        int expectedPoints = 0;
        for (int k = 0; k < kSize; ++k) {
            const std::array<int, kSize> line = ReadLine(dir, k);
            expectedLines.push_back(ReferenceLine({line.begin(), line.end()}, kTierCount, expectedPoints));
        }
        const int pointsBefore = _board->GetMatchingScore();
        _board->MoveTileDirection(dir);
        for (int k = 0; k < kSize; ++k) {
            const std::array<int, kSize> line = ReadLine(dir, k);
            ASSERT_EQ(std::vector<int>(line.begin(), line.end()), expectedLines[static_cast<size_t>(k)])
                << "turn " << turn;
        }
        ASSERT_EQ(_board->GetMatchingScore() - pointsBefore, expectedPoints) << "turn " << turn;
        const bool isMoved = _board->GetMoveCount() > 0;
        Settle();
        if (isMoved) {
            ++moves;
            std::vector<TileController*> freeTiles;
            for (int i = 0; i < kSize; ++i)
                for (int j = 0; j < kSize; ++j)
                    if (!Tile(i, j)->GetRide()) freeTiles.push_back(Tile(i, j));
            ASSERT_FALSE(freeTiles.empty());
            _board->FixedConstructRide(
                freeTiles[static_cast<size_t>(Random::Range(0, static_cast<int>(freeTiles.size())))],
                Random::Range(0, 100) < 90 ? 1 : 2);
        } else if (!_board->CheckMovable(Direction::Upper) && !_board->CheckMovable(Direction::Left)) {
            ASSERT_TRUE(_board->LayOutRides(std::vector<int32_t>(kSize * kSize, 0)));  // game over: a new game
            _board->FixedConstructRide(1, 1, 1);
        }
        if (turn % 7 == 0) _game.StepSeconds(0.35f);  // let slides, pops and appear animations end

        const auto& idle = _board->GetRideList();
        const auto& lent = _board->GetLendRideList();
        ASSERT_EQ(idle.size() + lent.size(), allPieces.size());
        std::set<RideController*> seen(idle.begin(), idle.end());
        seen.insert(lent.begin(), lent.end());
        ASSERT_EQ(seen, allPieces) << "turn " << turn;
        for (RideController* ride : idle) {
            ASSERT_EQ(ride->GetTier(), 0);
            ASSERT_FALSE(ride->IsPictureShown());
            ASSERT_EQ(ride->GetGameObject()->GetLocalPosition(), PlayBoardController::kPoolPosition);
        }
        size_t ridesOnTiles = 0;
        for (int i = 0; i < kSize; ++i) {
            for (int j = 0; j < kSize; ++j) {
                RideController* ride = Tile(i, j)->GetRide();
                if (!ride) continue;
                ++ridesOnTiles;
                ASSERT_TRUE(std::count(lent.begin(), lent.end(), ride) == 1);
                ASSERT_EQ(ride->GetTile(), Tile(i, j));
                ASSERT_GE(ride->GetTier(), 1);
                ASSERT_FALSE(ride->GetIsMerged());
            }
        }
        ASSERT_EQ(ridesOnTiles, lent.size()) << "at rest every lent piece stands on a tile";
    }
    EXPECT_GT(moves, 300);
    // At rest the pictures show the logical tiers, where the rides stand.
    _game.StepSeconds(0.35f);
    for (RideController* ride : _board->GetLendRideList()) {
        EXPECT_EQ(ride->GetShownTier(), ride->GetTier());
        EXPECT_EQ(ride->GetGameObject()->GetLocalPosition(), ride->GetTile()->GetGameObject()->GetLocalPosition());
        EXPECT_EQ(ride->GetGameObject()->GetLocalScale(), Vec3::One());
    }
}

TEST_F(BoardTest, MergedRidesTakeTheSelectedSkinAndFirstFoundTiersAreGranted) {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    // Chosen before any tier 3 exists, so that the last merge below can show it. It must not
    // influence the grants, which go to skin 0.
    data.SetSelectedSkinIndex(3, 1);
    ASSERT_EQ(Record()._foundTier, 1);

    struct Case {
        const char* what;
        std::array<int, kSize> line;
        int foundTierAfter;
        std::vector<int> grantedTiers;  // first skin owned with one copy and marked new
    };
    // One record through all cases, in order.
    const Case cases[] = {
        {"1 + 1 finds tier 2", {1, 1, 0, 0}, 2, {2}},
        {"a second 2 is no new find", {1, 1, 0, 0}, 2, {}},
        {"3 found before 2: only the highest counts", {2, 2, 1, 1}, 3, {3}},
        {"tier 5 from 4 + 4", {4, 4, 0, 0}, 5, {5}},
    };
    // Copies expected so far, indexed by tier and carried over from case to case, because the
    // record is never reset.
    std::array<int, kTierCount + 1> copies{};
    for (const Case& c : cases) {
        LayOutLine(Direction::Left, 0, c.line);
        // In the third case 2 + 2 gives a 3 and 1 + 1 gives a 2 in the same move, and only tier 3
        // is granted. In the fourth the found tier jumps from 3 to 5, and the skipped tier 4 gets
        // no copy.
        _board->MoveTileDirection(Direction::Left);
        EXPECT_EQ(Record()._foundTier, c.foundTierAfter) << c.what;
        for (int tier : c.grantedTiers) ++copies[static_cast<size_t>(tier)];
        for (int tier = 2; tier <= kTierCount; ++tier) {
            const int expected = copies[static_cast<size_t>(tier)];
            EXPECT_EQ(data.GetCurrentSkinCount(tier, 0), expected) << c.what << ", tier " << tier;
            EXPECT_EQ(data.GetSkinLevelIndex(tier, 0), expected > 0 ? 1 : 0) << c.what << ", tier " << tier;
            EXPECT_EQ(data.GetIsNewSkin(tier, 0), expected > 0) << c.what << ", tier " << tier;
            // Skin 1 stays without a copy for every tier, even for tier 3 where it is the selected
            // one.
            EXPECT_EQ(data.GetCurrentSkinCount(tier, 1), 0) << c.what << ", tier " << tier;
        }
        Settle();
    }
    // The tier-3 ride produced above shows skin 1, the player's choice for tier 3.
    LayOutLine(Direction::Left, 0, {2, 2, 0, 0});
    _board->MoveTileDirection(Direction::Left);
    EXPECT_EQ(Tile(0, 0)->GetRide()->GetTier(), 3);
    EXPECT_EQ(Tile(0, 0)->GetRide()->GetSkinIndex(), 1);
}

TEST_F(BoardTest, LayoutsAreValidatedBeforeTheBoardChanges) {
    // Both refusals log an error, so both are announced up front: one for a tier above the top
    // one, one for a list of the wrong length.
    _game.ExpectError("BOARD: layout position 3 has tier 6");
    _game.ExpectError("BOARD: a layout needs 16 tiers, got 3");
    const std::vector<int32_t> tiers = {1, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4};
    ASSERT_TRUE(_board->LayOutRides(tiers));
    EXPECT_EQ(_board->GetBoardTiers(), tiers);
    EXPECT_EQ(_board->GetLendRideList().size(), 4u);
    std::vector<int32_t> badTier = tiers;
    // Only the fourth entry is wrong. The valid ones before it must not reach the board, so the
    // whole list has to be checked before any ride is placed.
    badTier[3] = kTierCount + 1;
    EXPECT_FALSE(_board->LayOutRides(badTier));
    EXPECT_FALSE(_board->LayOutRides({1, 2, 3}));
    EXPECT_EQ(_board->GetBoardTiers(), tiers);
    // No piece may be lost or created by a refused layout, whichever list it is in.
    EXPECT_EQ(_board->GetLendRideList().size() + _board->GetRideList().size(), static_cast<size_t>(kSize * kSize));
}

TEST(BoardCreationTest, ReadsTheStoredUndoHistory) {
    HeadlessGame game;
    ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(MakeCatalogue(kTierCount, kSkinCount), "test"));
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.CreateFirstRunPlayerStatistics();
    std::vector<int32_t> snapshot(kSize * kSize, 0);
    // Entry 5 is tile [1][1], since 5 = 1 * 4 + 1.
    snapshot[5] = 3;
    data._prevData._prevRideIndexList = {snapshot};
    data._prevData._prevScoreList = {120};
    data.SavePrevData();
    // Blanks the history in memory after it was saved. What the scene load brings back can then
    // only come from the store.
    data._prevData = PrevData();
    ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
    EXPECT_EQ(data._prevData._prevRideIndexList, std::vector<std::vector<int32_t>>({snapshot}));
    EXPECT_EQ(data._prevData._prevScoreList, std::vector<int32_t>({120}));
}

}  // namespace
