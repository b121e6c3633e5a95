// The pictures of a move, stepped frame by frame: logic at once, the slide over 0.1 s, the new
// picture at 0.15 s, the pop of a merged ride, the appear animation, the cues, labels and tints.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "services/TesselAudioManager.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace boardtest;

namespace {

using BoardAnimationTest = BoardFixture;

// Rides are compared with this through their own local position, so the checks hold only while
// tiles and rides share one local space.
Vec3 PositionOf(const TileController* tile) { return tile->GetGameObject()->GetLocalPosition(); }

// Follows one merge of two tier-1 rides from the call to the settled turn. Tiers and tiles must be
// final as soon as MoveTileDirection returns, while position, picture and scale catch up at their
// own times, so each step below checks both sides.
TEST_F(BoardAnimationTest, AMergeChangesTiersAtOnceAndPicturesAfterTheSlide) {
    LayOutLine(Direction::Left, 1, {1, 0, 1, 0});  // [0][1] and [2][1]
    RideController* front = Tile(0, 1)->GetRide();
    RideController* back = Tile(2, 1)->GetRide();
    _board->MoveTileDirection(Direction::Left);

    // Logic: the back ride absorbed the front one and stands on [0][1]; the absorbed piece is
    // tier 0 but still lent and still drawn where it stood until the turn is settled.
    EXPECT_EQ(Tile(0, 1)->GetRide(), back);
    EXPECT_EQ(back->GetTier(), 2);
    EXPECT_TRUE(back->GetIsMerged());
    EXPECT_EQ(front->GetTier(), 0);
    EXPECT_EQ(front->GetShownTier(), 1);
    EXPECT_TRUE(front->IsPictureShown());
    EXPECT_EQ(_board->GetLendRideList().size(), 2u);
    EXPECT_EQ(back->GetShownTier(), 1);

    _game.StepSeconds(PlayBoardController::kSlideTime);
    // Frame times added up may miss the slide time by a rounding error, so the sliding ride gets a
    // tolerance here. Once the new picture is shown, its position must match the tile exactly.
    EXPECT_NEAR(back->GetGameObject()->GetLocalPosition().x, PositionOf(Tile(0, 1)).x, 1e-5f);
    EXPECT_NEAR(back->GetGameObject()->GetLocalPosition().y, PositionOf(Tile(0, 1)).y, 1e-5f);
    EXPECT_EQ(front->GetGameObject()->GetLocalPosition(), PositionOf(Tile(0, 1)));
    EXPECT_EQ(back->GetShownTier(), 1) << "the new picture waits for 0.15 s";

    _game.Step(3);  // 0.15 s
    EXPECT_EQ(back->GetShownTier(), 2);
    EXPECT_EQ(back->GetGameObject()->GetLocalPosition(), PositionOf(Tile(0, 1)));
    EXPECT_TRUE(front->IsPictureShown()) << "the absorbed ride stays drawn under the new one";
    // Two more frames land inside the pop, about 0.18 s after the move, where the scale is clearly
    // above one. The 0.2 s that follow must bring it back to exactly one, or the ride would keep a
    // wrong size.
    _game.Step(2);
    EXPECT_GT(back->GetGameObject()->GetLocalScale().x, 1.05f) << "the merged ride pops";
    _game.StepSeconds(0.2f);
    EXPECT_EQ(back->GetGameObject()->GetLocalScale(), Vec3::One());

    // Settling the turn is what gives the absorbed piece back: it leaves the lent list, is hidden
    // and goes to the pool position. The surviving ride loses its merged mark and its target tile,
    // so nothing of this move carries over into the next one.
    _board->ReleaseMergedRides();
    EXPECT_EQ(_board->GetLendRideList().size(), 1u);
    EXPECT_FALSE(front->IsPictureShown());
    EXPECT_EQ(front->GetGameObject()->GetLocalPosition(), PlayBoardController::kPoolPosition);
    EXPECT_FALSE(back->GetIsMerged());
    EXPECT_EQ(back->GetTargetTile(), nullptr);
}

// Only the pieces that move are touched, and neither the move nor the frames of its slides and
// pops allocate.
TEST_F(BoardAnimationTest, AMoveTouchesOnlyTheMovingPiecesAndAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocation counting is off under the address sanitizer";
#endif
    // [0][0] and [1][0] stand packed towards Left; [3][1] slides to [0][1]; [2][2] slides to
    // [0][2] and [3][2] follows it and merges.
    ASSERT_TRUE(_board->LayOutRides({1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 0, 4, 3, 0}));
    RideController* standing = Tile(0, 0)->GetRide();
    RideController* sliding = Tile(3, 1)->GetRide();
    _board->MoveTileDirection(Direction::Left);  // one move first: lists reach their size
    // 0.4 s outlasts the slide, the picture change and the pop, so the warm-up move leaves no
    // animation running when the board is laid out again.
    _game.StepSeconds(0.4f);
    Settle();
    ASSERT_TRUE(_board->LayOutRides({1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0, 0, 4, 3, 0}));
    // Laying out the board again may lend other pieces to the same tiles, so both pointers are
    // fetched anew. The ones taken before the warm-up move could name pieces that now stand
    // elsewhere.
    standing = Tile(0, 0)->GetRide();
    sliding = Tile(3, 1)->GetRide();
    const Vec3 standingPosition = standing->GetGameObject()->GetLocalPosition();

#ifdef QUILLBY_SANITIZED
    GTEST_SKIP() << "allocations are counted in builds without sanitizers";
#endif
    // The count is cleared before counting is switched on, and all setup is done by now. Whatever
    // runs until the switch goes off again is counted, including the checks in between, so code
    // added there must not allocate.
    gAllocationCount = 0;
    gIsCountingAllocations = true;
    _board->MoveTileDirection(Direction::Left);
    // The count is copied here so that a failure tells whether the move itself allocated or the
    // frames after it.
    const long moveAllocations = gAllocationCount.load();
    EXPECT_EQ(_board->GetSlideAnimator().GetCount(), 3u) << "the three pieces that move";
    EXPECT_FALSE(_board->GetSlideAnimator().IsAnimating(standing));
    // Calling the board's Update directly keeps the rest of an engine step out of the count. These
    // 24 frames must be enough for all three animations to finish, since the animator is expected
    // to be empty afterwards.
    for (int frame = 0; frame < 24; ++frame) _board->Update();  // the slides and pops alone
    gIsCountingAllocations = false;
    EXPECT_EQ(moveAllocations, 0);
    EXPECT_EQ(gAllocationCount.load(), 0);
    EXPECT_EQ(_board->GetSlideAnimator().GetCount(), 0u);
    EXPECT_EQ(standing->GetGameObject()->GetLocalPosition(), standingPosition);
    EXPECT_EQ(Tile(0, 1)->GetRide(), sliding);
    EXPECT_EQ(sliding->GetGameObject()->GetLocalPosition(), Tile(0, 1)->GetGameObject()->GetLocalPosition());
    EXPECT_EQ(TierAt(0, 2), 4);
}

// Each ride knows its place in the slide list: stopping one out of order moves the last into
// its place, and every other ride is still found, restarted in place and finished.
TEST_F(BoardAnimationTest, SlidesStoppedOutOfOrderKeepTheOthersInTheList) {
    SlideAnimator slides;  // the board's own is idle without a move
    const std::vector<RideController*>& rides = _board->GetRideList();
    ASSERT_GE(rides.size(), 4u);
    for (int k = 0; k < 4; ++k) slides.StartSlide(rides[static_cast<size_t>(k)], PositionOf(Tile(k, 0)), false);
    ASSERT_EQ(slides.GetCount(), 4u);
    slides.Stop(rides[1]);
    slides.Stop(rides[1]);  // a second stop changes nothing
    EXPECT_EQ(slides.GetCount(), 3u);
    EXPECT_FALSE(slides.IsAnimating(rides[1]));
    for (int k : {0, 2, 3}) EXPECT_TRUE(slides.IsAnimating(rides[static_cast<size_t>(k)])) << k;
    slides.StartSlide(rides[3], PositionOf(Tile(3, 1)), false);  // the moved one starts over in place
    EXPECT_EQ(slides.GetCount(), 3u);
    slides.StartSlide(rides[1], PositionOf(Tile(1, 1)), false);
    EXPECT_EQ(slides.GetCount(), 4u);
    bool isMergeShown = false;
    for (int frame = 0; frame < 20; ++frame) slides.Advance(HeadlessGame::kFrameTime, isMergeShown);
    EXPECT_EQ(slides.GetCount(), 0u);
    for (RideController* ride : rides) EXPECT_FALSE(slides.IsAnimating(ride));
    EXPECT_EQ(rides[3]->GetGameObject()->GetLocalPosition(), PositionOf(Tile(3, 1)));
    EXPECT_EQ(rides[1]->GetGameObject()->GetLocalPosition(), PositionOf(Tile(1, 1)));
}

// The ride crosses three cells, from [2][3] to [2][0], with nothing to merge with. Its scale is
// checked after each of 20 frames, which run past 0.15 s and the time a merged ride would pop, so
// even a brief change of size fails.
TEST_F(BoardAnimationTest, ASlideWithoutMergeDoesNotPop) {
    LayOutLine(Direction::Lower, 2, {0, 0, 0, 3});
    RideController* ride = Tile(2, 3)->GetRide();
    _board->MoveTileDirection(Direction::Lower);
    for (int frame = 0; frame < 20; ++frame) {
        _game.Step();
        EXPECT_EQ(ride->GetGameObject()->GetLocalScale(), Vec3::One()) << "frame " << frame;
    }
    EXPECT_EQ(ride->GetGameObject()->GetLocalPosition(), PositionOf(Tile(2, 0)));
    EXPECT_EQ(ride->GetShownTier(), 3);
}

// The ride belongs to its tile, stands in place and has its tier and skin picture at once; only
// its scale is animated. Before the first frame it must be zero, or the ride would flash at full
// size.
TEST_F(BoardAnimationTest, ConstructedRidesAppearFromNothing) {
    _board->FixedConstructRide(3, 2, 2);
    RideController* ride = Tile(3, 2)->GetRide();
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->GetTile(), Tile(3, 2));
    EXPECT_EQ(ride->GetGameObject()->GetLocalPosition(), PositionOf(Tile(3, 2)));
    EXPECT_EQ(ride->GetShownTier(), 2);
    EXPECT_EQ(ride->GetShownSkinIndex(), GameDataManager::GetSharedInstance().GetSelectedSkinIndex(2));
    EXPECT_EQ(ride->GetGameObject()->GetLocalScale(), Vec3(0, 0, 0));
    // The extra frame makes sure the appear time has fully passed even if the summed frame times
    // fall slightly short.
    _game.StepSeconds(PlayBoardController::kAppearTime + HeadlessGame::kFrameTime);
    EXPECT_EQ(ride->GetGameObject()->GetLocalScale(), Vec3::One());
}

// An empty layout takes back both pieces while they are still sliding. The half second that
// follows covers the rest of the slide, the picture change and the pop, so an animation left
// running would pull a parked piece off the pool position, rescale it or show it again.
TEST_F(BoardAnimationTest, PiecesCalledBackMidMoveStayParked) {
    LayOutLine(Direction::Right, 0, {0, 2, 2, 0});
    _board->MoveTileDirection(Direction::Right);
    _game.Step(4);  // mid-slide
    ASSERT_TRUE(_board->LayOutRides(std::vector<int32_t>(kSize * kSize, 0)));
    _game.StepSeconds(0.5f);
    // The whole ride list is checked, not just the two pieces that moved, because with an empty
    // board each piece has to be parked.
    for (RideController* ride : _board->GetRideList()) {
        EXPECT_EQ(ride->GetGameObject()->GetLocalPosition(), PlayBoardController::kPoolPosition);
        EXPECT_EQ(ride->GetGameObject()->GetLocalScale(), Vec3::One());
        EXPECT_FALSE(ride->IsPictureShown());
    }
}

TEST_F(BoardAnimationTest, AMovePlaysOneSlideCueAndOneMergeCue) {
    GameObject* prefab = Resources::LoadPrefab("Prefabs/TesselAudioManager");
    ASSERT_NE(prefab, nullptr);
    GameObject::Instantiate(prefab);
    ASSERT_NE(TesselAudioManager::_sharedInstance, nullptr);
    NullAudioBackend* backend = NullAudioBackend::GetInstalled();
    ASSERT_NE(backend, nullptr);
    // Drops whatever was played while the scene and the audio prefab were set up, so the counts
    // below belong to the move alone.
    backend->ClearLog();

    // Towards Left, [1][0] merges into [0][0], [1][2] merges into [0][2], and [3][3] slides to
    // [0][3]. Three pieces move and two merge, yet each cue may be played only once.
    ASSERT_TRUE(_board->LayOutRides({1, 0, 2, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
    _board->MoveTileDirection(Direction::Left);  // two merges and a slide
    EXPECT_EQ(backend->CountPlays("Audio/Sfx/Move"), 1u);
    EXPECT_EQ(backend->CountPlays("Audio/Sfx/Match_0"), 0u) << "the merge cue waits for the new picture";
    _game.StepSeconds(0.3f);
    EXPECT_EQ(backend->CountPlays("Audio/Sfx/Move"), 1u);
    EXPECT_EQ(backend->CountPlays("Audio/Sfx/Match_0"), 1u);
    EXPECT_EQ(backend->CountPlays("Audio/Sfx/Match_1"), 0u);

    // Each settled move re-arms both cues; the merge cues take turns.
    const char* kMergeCues[] = {"Audio/Sfx/Match_1", "Audio/Sfx/Match_2", "Audio/Sfx/Match_0"};
    for (int move = 0; move < 3; ++move) {
        Settle();
        // The log is cleared on each pass, as plays add up; without this the second move would
        // count two slide cues.
        backend->ClearLog();
        LayOutLine(Direction::Right, 2, {1, 1, 0, 0});
        _board->MoveTileDirection(Direction::Right);
        _game.StepSeconds(0.3f);
        EXPECT_EQ(backend->CountPlays("Audio/Sfx/Move"), 1u) << "move " << move;
        EXPECT_EQ(backend->CountPlays(kMergeCues[move]), 1u) << "move " << move;
    }
}

TEST_F(BoardAnimationTest, TierLabelsAndTints) {
    ASSERT_TRUE(_board->LayOutRides({4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    RideController* ride = Tile(0, 0)->GetRide();
    EXPECT_FALSE(ride->IsTierTextOn());
    ride->SetOnOffTierText(true);
    EXPECT_TRUE(ride->IsTierTextOn());
    EXPECT_EQ(ride->GetTierLabel(), "4");
    // Switched on, the label must really be visible, so its parents have to be active as well.
    // Switched off, its own flag is checked, since an inactive parent could otherwise hide a label
    // that was left on.
    EXPECT_TRUE(ride->GetGameObject()->Find("Canvas")->IsActiveInHierarchy());
    ride->SetOnOffTierText(false);
    EXPECT_FALSE(ride->GetGameObject()->Find("Canvas")->IsActiveSelf());

    const Color grey{0.5f, 0.5f, 0.5f, 1};
    ride->SetRideColor(grey);
    Tile(0, 0)->SetTileColor(grey);
    EXPECT_EQ(ride->GetRideColor(), grey);
    EXPECT_EQ(Tile(0, 0)->GetGameObject()->GetComponent<SpriteRenderer>()->GetColor(), grey);
    EXPECT_EQ(Tile(1, 0)->GetTileColor(), Color::White()) << "each copied tile has its own picture";
}

TEST_F(BoardAnimationTest, RidesShowTheirCataloguePictureAboveTheTiles) {
    ASSERT_TRUE(_board->LayOutRides({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    RideController* ride = Tile(0, 0)->GetRide();
    auto* picture = ride->GetGameObject()->GetComponentInChildren<SpriteRenderer>(true);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSprite(), RideManager::GetSharedInstance().GetRideSprite(3, 0));
    EXPECT_GT(picture->GetSortingOrder(),
              Tile(0, 0)->GetGameObject()->GetComponent<SpriteRenderer>()->GetSortingOrder());
    // Among rides, lower on the screen is nearer (smaller z) and drawn in front.
    RideController* top = Tile(3, 3)->GetRide();
    EXPECT_LT(
        picture->GetGameObject()->GetWorldPosition().z,
        top->GetGameObject()->GetComponentInChildren<SpriteRenderer>(true)->GetGameObject()->GetWorldPosition().z);
}

// Winter runs from November to January in local time (the headless clock is one hour ahead).
TEST(BoardSeasonTest, TilesAndTheResultBackgroundWearTheSeasonLook) {
    struct Case {
        int year, month, day, hour, minute;  // UTC
        int expected;
    };
    const Case cases[] = {
        {2026, 10, 31, 23, 30, 1},  // 1 November 00:30 local
        {2026, 12, 15, 12, 0, 1},
        {2027, 1, 31, 23, 30, 0},  // 1 February 00:30 local
        {2026, 6, 15, 12, 0, 0},
    };
    const char* kTileSprites[] = {"Sprites/Board/Tile_0", "Sprites/Board/Tile_1"};
    const char* kBackgroundSprites[] = {"Sprites/Board/ResultBackground_0", "Sprites/Board/ResultBackground_1"};
    for (const Case& c : cases) {
        HeadlessGame game;
        Clock::SetFixedUtcTicks(
            DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, 0, DateTime::Kind::Utc).GetTicks());
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(MakeCatalogue(kTierCount, kSkinCount), "test"));
        GameDataManager::GetSharedInstance().CreateFirstRunPlayerStatistics();
        ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
        PlayBoardController* board = PlayBoardController::_sharedInstance;
        ASSERT_NE(board, nullptr);
        board->InitBoard(kSize);
        EXPECT_EQ(PlayBoardController::GetSeasonIndex(), c.expected) << c.month << "/" << c.day;
        for (int i = 0; i < kSize; ++i) {
            for (int j = 0; j < kSize; ++j) {
                EXPECT_EQ(board->GetTile(i, j)->GetTileSpriteIndex(), c.expected);
                EXPECT_EQ(board->GetTile(i, j)->GetGameObject()->GetComponent<SpriteRenderer>()->GetSprite(),
                          Sprite::Get(kTileSprites[c.expected]));
            }
        }
        GameObject* background = board->GetResultEffectObj();
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->Find("SET")->GetComponent<SpriteRenderer>()->GetSprite(),
                  Sprite::Get(kBackgroundSprites[c.expected]));
    }
}

}  // namespace
