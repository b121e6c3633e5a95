// The play scene's main loop driven as a player would: swipes through the touch area, arrow
// keys, a stuck board that warns and then ends the game, the targeted items by tap, the Santa
// pacing and the quit confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/BackgroundManager.h"
#include "board/PeopleController.h"
#include "board/PlaySceneCommands.h"
#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/DeveloperMode.h"
#include "gameui/PopupUIController.h"
#include "platform/FakeAppEventLog.h"
#include "platform/FakeDeviceInfo.h"
#include "platform/FakeGameServices.h"
#include "playscreen/GameOverUIController.h"
#include "playscreen/PlaySceneUIController.h"
#include "playscreen/ResultUIController.h"
#include "tests/board/PlaySceneFixture.h"

namespace {
using playscenetest::PlaySceneFixture;

// Sends pointer, key and item-mode input to the loaded scene and lets time pass only through the
// headless game's steps, so that each result is read at a chosen moment of the turn sequence. A
// typical test lays out a known board, acts, steps to just before and just after a delay, and
// compares ride tiers, the player record, panels, sounds and logged events. The input switch links
// these checks: a turn, a demolition and the end of a game turn it off, and the tests pin down
// when it returns. Santa's pacing is driven by direct calls with a set date and given draws, since
// playing it out would be long and random.
constexpr Vec2 kPress{280, 600};  // screen pixels, over the touch area

class PlaySceneManagerTest : public PlaySceneFixture {
protected:
    // Where a single ride on [1][1] ends after a move in each direction.
    TileController* TargetOf(Direction dir) const {
        // Upper and Lower change the second index, Right and Left the first; Upper and Right run
        // to index 3, Lower and Left to 0. The default serves Direction::None, where the ride
        // stays on its starting tile.
        switch (dir) {
            case Direction::Upper: return Tile(1, 3);
            case Direction::Left: return Tile(0, 1);
            case Direction::Right: return Tile(3, 1);
            case Direction::Lower: return Tile(1, 0);
            default: return Tile(1, 1);
        }
    }
    // Comparing names makes a failed check print readable tiles, and a ride without a tile fails
    // as "none" instead of dereferencing null.
    static std::string NameOf(const TileController* tile) { return tile ? tile->GetGameObject()->GetName() : "none"; }
    // The offsets used with it are 40 pixels on both axes, about 57 pixels in length and so past
    // the fifty a swipe needs.
    void Swipe(Vec2 offset) { _game.Swipe(kPress, kPress + offset, 2); }
    std::vector<std::string> AppEvents() {
        std::vector<std::string> events;
        // The log holds every call as a line of text. Only lines starting with the 12-character
        // prefix are kept, and the prefix is cut off: "LogAppEvent skill skill_use=hammer" becomes
        // "skill skill_use=hammer".
        for (const std::string& call : _game.GetAppEventLog().GetCallList())
            if (call.rfind("LogAppEvent ", 0) == 0) events.push_back(call.substr(12));
        return events;
    }
    HeadlessGame& Game() { return _game; }
};

// Distance is measured from the press and must exceed fifty pixels, but the direction comes from
// the latest step alone, and a step that is zero on one axis chooses none. For example {30, 40} is
// exactly 50 long and does nothing; {32, 39} is about 50.4 long, and its step of (2, -1) goes
// right and down, which is Lower.
TEST_F(PlaySceneManagerTest, DragPastFiftyPixelsChoosesByTheSignsOfItsLastStep) {
    struct Case {
        const char* name;
        std::vector<Vec2> dragList;  // offsets from the press
        Direction expected;
    };
    const Case cases[] = {
        {"up-left", {{-40, 40}}, Direction::Upper},
        {"down-left", {{-40, -40}}, Direction::Left},
        {"up-right", {{40, 40}}, Direction::Right},
        {"down-right", {{40, -40}}, Direction::Lower},
        {"exactly 50 pixels starts nothing", {{30, 40}}, Direction::None},
        {"the next step past 50 decides by itself", {{30, 40}, {32, 39}}, Direction::Lower},
        {"horizontal", {{60, 0}, {120, 0}, {180, 0}}, Direction::None},
        {"vertical", {{0, -60}, {0, -120}}, Direction::None},
        {"a straight step after a diagonal approach", {{-20, 20}, {-60, 20}}, Direction::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayOut({{1, 1, 1}});
        // The ride is followed by pointer because the settlement adds a new ride, which a lookup
        // by tier could mistake for it.
        RideController* ride = Tile(1, 1)->GetRide();
        Game().Press(kPress);
        for (Vec2 offset : c.dragList) Game().DragTo(kPress + offset);
        // Checked before the release: the swipe starts while the finger is still dragging, as soon
        // as the distance and the step allow it.
        EXPECT_EQ(_manager->GetIsInputEnable(), c.expected == Direction::None);
        Game().Release(kPress + c.dragList.back());
        Game().StepSeconds(0.3f);
        EXPECT_EQ(NameOf(ride->GetTile()), NameOf(TargetOf(c.expected)));
        EXPECT_TRUE(_manager->GetIsInputEnable());
        EXPECT_FALSE(_manager->GetIsSwipeStart());
    }
}

// A sequence of the board's that throws while it holds the input (a turn, the hammer) gives the
// board its swipes back, so the game cannot be left without input.
TEST_F(PlaySceneManagerTest, ASequenceThatThrowsWhileTheInputIsHeldGivesTheBoardItsInputBack) {
    LayOut({{1, 1, 1}});
    RideController* ride = Tile(1, 1)->GetRide();
    _game.ExpectError("ended by an exception: the turn broke");
    _manager->SetOnOffInput(false);
    auto broken = []() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("the turn broke");
    };
    _manager->StartSequence(broken());
    Game().Step(2);
    EXPECT_TRUE(_manager->GetIsInputEnable());
    Game().PressKey(Key::Up);
    Game().StepSeconds(0.3f);
    EXPECT_EQ(NameOf(ride->GetTile()), NameOf(TargetOf(Direction::Upper))) << "the next swipe plays";
}

TEST_F(PlaySceneManagerTest, ArrowKeysSwipeOnlyWhileInputIsOn) {
    const std::pair<Key, Direction> cases[] = {{Key::Up, Direction::Upper},
                                               {Key::Left, Direction::Left},
                                               {Key::Right, Direction::Right},
                                               {Key::Down, Direction::Lower}};
    for (auto [key, dir] : cases) {
        SCOPED_TRACE(static_cast<int>(dir));
        LayOut({{1, 1, 1}});
        RideController* ride = Tile(1, 1)->GetRide();
        Game().PressKey(key);
        EXPECT_FALSE(_manager->GetIsInputEnable());
        // This is a different key from the first in every case, so if it were accepted the ride
        // would end on another tile than the one expected below.
        Game().PressKey(key == Key::Up ? Key::Down : Key::Up);  // during the turn: ignored
        Game().StepSeconds(0.3f);
        EXPECT_EQ(NameOf(ride->GetTile()), NameOf(TargetOf(dir)));
    }
    // Item modes take the keys away from the board.
    LayOut({{1, 1, 1}});
    // With an item mode on, the key starts no turn: input stays on and the ride is still on
    // [1][1].
    _manager->SetOnOffEvolveMode(true);
    Game().PressKey(Key::Up);
    EXPECT_TRUE(_manager->GetIsInputEnable());
    EXPECT_EQ(TierAt(1, 1), 1);
}

TEST_F(PlaySceneManagerTest, EffectiveMoveCountsAndSettlesAfterItsDelay) {
    LayOut({{1, 1, 1}, {1, 2, 1}});
    Swipe({-40, 40});  // Upper: the two merge on [1][3]
    EXPECT_FALSE(_manager->GetIsInputEnable());
    // The merge and the manager's count take effect as soon as the swipe is handled; only the
    // settlement waits.
    EXPECT_EQ(_manager->GetMoveCount(), 1);
    EXPECT_EQ(_board->GetMoveCount(), 0);
    EXPECT_EQ(TierAt(1, 3), 2);
    Game().StepSeconds(0.1f);
    EXPECT_FALSE(_manager->GetIsInputEnable());  // settles 0.15 s after the move
    const auto& lent = _board->GetLendRideList();
    // The ride used up by the merge stays in the lent list with tier 0 until the settlement, after
    // which no lent ride has tier 0.
    EXPECT_EQ(std::count_if(lent.begin(), lent.end(), [](RideController* ride) { return ride->GetTier() == 0; }), 1);
    Game().StepSeconds(0.1f);
    EXPECT_TRUE(_manager->GetIsInputEnable());
    for (RideController* ride : _board->GetLendRideList()) EXPECT_GT(ride->GetTier(), 0);  // settled
}

// A full board on which one axis is stuck and the other still merges is no game over: a dead
// swipe along the stuck axis neither warns nor ends the game, whichever axis it is.
TEST_F(PlaySceneManagerTest, ABoardStuckAlongOneAxisOnlyIsNoGameOver) {
    GameOverUIController* warning = GameOverUIController::_sharedInstance;
    struct Case {
        const char* name;
        bool isRowConstant;  // tier by row (pairs along j) or by column (pairs along i)
        Vec2 deadSwipe;
    };
    const Case cases[] = {
        {"pairs along j, dead along i", true, {-40, -40}},
        {"pairs along i, dead along j", false, {-40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> tiers;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) tiers.push_back(1 + (c.isRowConstant ? i : j) % 2);
        ASSERT_TRUE(_board->LayOutRides(tiers));
        Record()._isCantMovePopup = false;
        for (int k = 0; k < 2; ++k) {
            Swipe(c.deadSwipe);
            EXPECT_EQ(_board->GetBoardTiers(), tiers) << "the swipe moved nothing";
            EXPECT_TRUE(_manager->GetIsInputEnable());
            EXPECT_FALSE(warning->IsPanelOn());
            EXPECT_FALSE(Record()._isCantMovePopup);
        }
    }
}

TEST_F(PlaySceneManagerTest, StuckBoardWarnsOnceThenTheNextDeadSwipeEndsTheGame) {
    GameOverUIController* warning = GameOverUIController::_sharedInstance;
    ResultUIController* result = ResultUIController::_sharedInstance;
    PlaySceneUIController* hud = PlaySceneUIController::_sharedInstance;
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(hud, nullptr);

    // A swipe that moves nothing while another move exists is no turn and no warning.
    LayOut({{0, 0, 1}});
    Swipe({-40, -40});
    EXPECT_TRUE(_manager->GetIsInputEnable());
    EXPECT_FALSE(warning->IsPanelOn());

    LayOutStuckBoard();
    PlayerStatistics& record = Record();
    record._skillPoint = 120000;
    record._isAdViewSort = true;
    GameDataManager::GetSharedInstance()._prevData._prevRideIndexList = {_board->GetBoardTiers(),
                                                                         _board->GetBoardTiers()};
    GameDataManager::GetSharedInstance()._prevData._prevScoreList = {40, 45};
    record._isFreeGatcha = false;
    record._dailyFreeGatchaTime = DateTime::Now().AddMinutes(-1);
    GameDataManager::GetSharedInstance().SetAdFeverCount(2);
    Game().GetDeviceInfo().SetPlatform(PlatformKind::Android);
    Game().GetGameServices().SetSignedIn(true);

    Swipe({-40, 40});
    EXPECT_TRUE(warning->IsPanelOn());
    EXPECT_EQ(Plays(SfxType::Warning), 1u);
    EXPECT_TRUE(_manager->GetIsInputEnable());
    EXPECT_FALSE(record._isCantMovePopup);

    ASSERT_TRUE(GameObject::FindGlobal("GameOverUI/Popup/OkButton")->GetComponent<Button>()->Click());
    EXPECT_FALSE(warning->IsPanelOn());
    EXPECT_TRUE(record._isCantMovePopup);
    EXPECT_FALSE(hud->IsSortUIOn());  // the paid sort was used in this game: no offer

    Swipe({40, -40});
    EXPECT_FALSE(_manager->GetIsInputEnable());
    EXPECT_FALSE(warning->IsPanelOn());
    EXPECT_EQ(record._skillPoint, 0.0f);
    EXPECT_TRUE(GameDataManager::GetSharedInstance()._prevData._prevRideIndexList.empty());
    EXPECT_FALSE(record._isCantMovePopup);
    EXPECT_FALSE(record._isAdViewSort);
    EXPECT_FALSE(hud->IsOnUI());
    EXPECT_EQ(Plays(SfxType::ResultCoin), 1u);
    // The highest ride standing (2 on the stuck board), though no merge of this run made it.
    const std::vector<std::string> expectedEvents = {"game_over last_tier=2", "advertisement ad_sort=true",
                                                     "advertisement boost=2"};
    EXPECT_EQ(AppEvents(), expectedEvents);
    EXPECT_EQ(GameDataManager::GetSharedInstance().GetAdFeverCount(), 0);
    const auto& scores = Game().GetGameServices().GetScoreReportList();
    ASSERT_EQ(scores.size(), 1u);  // the population goes to the leaderboard
    EXPECT_EQ(scores[0].score, _board->GetCurrentScore());
    EXPECT_TRUE(record._isFreeGatcha);  // the daily free draw was due
    EXPECT_EQ(hud->GetGatchaTabButtonState(), GatchaTabButtonNotiState::FreeGatcha);
    // The result crowd: no ordinary visitor at population 0, one coin and one energy visitor.
    EXPECT_TRUE(_board->GetPeopleList().empty());
    ASSERT_EQ(_board->GetSpecialPeopleList().size(), 2u);
    for (PeopleController* people : _board->GetSpecialPeopleList()) EXPECT_TRUE(people->GetIsResultPeople());

    // Music fades out over 0.5 s; the result opens 1.5 s later with the population.
    Game().StepSeconds(0.6f);
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(_board->GetResultEffectObj()->IsActiveSelf());  // the celebration behind the result
    EXPECT_FLOAT_EQ(_board->GetGameObject()->GetLocalPosition().y, -2.5f);
    Game().StepSeconds(1.3f);
    EXPECT_FALSE(result->IsPanelOn());
    Game().StepSeconds(0.3f);
    EXPECT_TRUE(result->IsPanelOn());
    EXPECT_EQ(result->GetPopulation(), _board->GetCurrentScore());
    // 3.3 s later the music comes back over 1 s.
    Game().StepSeconds(3.3f + 1.1f);
    EXPECT_EQ(MusicVolume(), 1.0f);

    Swipe({-40, 40});  // input stays off until a new game
    EXPECT_FALSE(_manager->GetIsInputEnable());
    EXPECT_FALSE(warning->IsPanelOn());
}

TEST_F(PlaySceneManagerTest, MagicStickRaisesTheTappedRideUpToTierTenOnly) {
    // The two rides sit on either side of the limit: tier 11 must be refused, while tier 10 may
    // still rise to 11.
    LayOut({{1, 1, 11}, {2, 2, 10}});
    Record()._skillPoint = 200000;
    Game().GetGameServices().SetSignedIn(true);
    _manager->SetOnOffEvolveMode(true);

    // A refused tap costs nothing: the mode stays on for another try, the points are kept and no
    // achievement is reported.
    Game().Tap(ScreenPointOf(Tile(1, 1)->GetGameObject()));
    EXPECT_EQ(TierAt(1, 1), 11);
    EXPECT_TRUE(_manager->GetIsEvolveMode());
    EXPECT_EQ(Record()._skillPoint, 200000.0f);
    EXPECT_TRUE(Game().GetGameServices().GetProgressReportList().empty());

    Game().Tap(ScreenPointOf(Tile(2, 2)->GetGameObject()));
    RideController* raised = Tile(2, 2)->GetRide();
    EXPECT_EQ(raised->GetTier(), 11);
    EXPECT_FALSE(_manager->GetIsEvolveMode());
    // The accepted tap spends the full 200000 and leaves the mode.
    EXPECT_EQ(Record()._skillPoint, 0.0f);
    EXPECT_EQ(Plays(SfxType::Magic), 1u);
    // The logical tier and the shown tier are separate: GetTier has the new value at once, while
    // GetShownTier is still old after 0.45 s and new after 0.55 s.
    EXPECT_EQ(raised->GetShownTier(), 10);  // the picture follows half a second later
    Game().StepSeconds(0.45f);
    EXPECT_EQ(raised->GetShownTier(), 10);
    Game().StepSeconds(0.1f);
    EXPECT_EQ(raised->GetShownTier(), 11);
    EXPECT_EQ(AppEvents(), std::vector<std::string>{"skill skill_use=magic_wand"});
    const auto& progress = Game().GetGameServices().GetProgressReportList();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].achievementId, "achievement_magic_power");
    EXPECT_EQ(progress[0].percent, 100.0);
}

TEST_F(PlaySceneManagerTest, HammerDemolishesTheTappedRideHalfASecondLater) {
    LayOut({{1, 1, 3}, {2, 2, 4}});
    Record()._skillPoint = 70000;
    _manager->SetOnOffDestroyMode(true);

    Game().Press(ScreenPointOf(Tile(0, 3)->GetGameObject()));    // pressed on one tile,
    Game().Release(ScreenPointOf(Tile(1, 1)->GetGameObject()));  // released on another: nothing
    EXPECT_EQ(TierAt(1, 1), 3);
    EXPECT_TRUE(_manager->GetIsDestroyMode());

    Game().Tap(ScreenPointOf(Tile(1, 1)->GetGameObject()));
    EXPECT_FALSE(_manager->GetIsDestroyMode());
    EXPECT_FALSE(_manager->GetIsInputEnable());
    EXPECT_EQ(Record()._skillPoint, 10000.0f);
    Game().StepSeconds(0.45f);
    EXPECT_EQ(TierAt(1, 1), 3);
    EXPECT_EQ(Plays(SfxType::Hammer), 0u);
    Game().StepSeconds(0.1f);
    EXPECT_EQ(TierAt(1, 1), 0);
    EXPECT_EQ(TierAt(2, 2), 4);
    EXPECT_TRUE(_manager->GetIsInputEnable());
    EXPECT_EQ(Plays(SfxType::Hammer), 1u);
    EXPECT_EQ(AppEvents(), std::vector<std::string>{"skill skill_use=hammer"});
}

TEST_F(PlaySceneManagerTest, SantaTriesFromTheFiftiethMoveInSeasonWithAGrowingChance) {
    auto setLocalDate = [](int month, int day) {
        Clock::SetFixedUtcTicks(DateTime::FromParts(2026, month, day, 12, 0, 0, DateTime::Kind::Utc).GetTicks());
    };
    BackgroundManager* park = BackgroundManager::_sharedInstance;  // the scene's park
    ASSERT_NE(park, nullptr);

    setLocalDate(6, 20);  // out of season: moves are counted, no try
    for (int i = 0; i < 60; ++i) _manager->CountMove();
    EXPECT_FALSE(_manager->IsSantaTryDue());
    EXPECT_EQ(_manager->GetSantaPercentage(), 0.5f);

    setLocalDate(12, 10);
    EXPECT_TRUE(_manager->IsSantaTryDue());
    for (int i = 0; i < 3; ++i) _manager->TrySantaVisit(0.9f);  // three failed tries
    EXPECT_FLOAT_EQ(_manager->GetSantaPercentage(), 0.65f);
    EXPECT_EQ(park->GetSantaActionCount(), 0);
    _manager->TrySantaVisit(0.6f);
    EXPECT_EQ(park->GetSantaActionCount(), 1);
    EXPECT_EQ(_manager->GetSantaCoolTime(), -1);
    EXPECT_EQ(_manager->GetSantaPercentage(), 0.5f);
    _manager->CountMove();  // the gift waits: no tries
    EXPECT_FALSE(_manager->IsSantaTryDue());
    EXPECT_EQ(_manager->GetSantaCoolTime(), -1);
    _manager->RegenerateGame();  // a new game keeps a waiting gift
    EXPECT_EQ(_manager->GetSantaCoolTime(), -1);
    _manager->StartSantaCoolTime();  // gift collected
    EXPECT_EQ(_manager->GetSantaCoolTime(), 50);

    // A new game starts counting again; its 50th move in December tries with chance 0.5.
    _manager->RegenerateGame();
    for (int i = 0; i < 49; ++i) _manager->CountMove();
    EXPECT_EQ(_manager->GetSantaPercentage(), 0.5f);
    EXPECT_EQ(park->GetSantaActionCount(), 1);
    _manager->CountMove();
    const bool isVisit = park->GetSantaActionCount() == 2;
    EXPECT_TRUE(isVisit ? _manager->GetSantaCoolTime() == -1 : _manager->GetSantaPercentage() == 0.55f);
}

TEST_F(PlaySceneManagerTest, DeveloperKeysWorkOnlyInDeveloperMode) {
    const int32_t coin = Record()._coin;
    // Outside developer mode M must add no coins and E must not switch the evolve mode on.
    Game().PressKey(Key::M);
    Game().PressKey(Key::E);
    EXPECT_EQ(Record()._coin, coin);
    EXPECT_FALSE(_manager->GetIsEvolveMode());

    DeveloperMode::Set(true);
    Game().PressKey(Key::M);
    Game().PressKey(Key::O);
    // The mode is switched off before the checks so that it does not stay on for whatever runs
    // afterwards.
    DeveloperMode::Set(false);
    EXPECT_EQ(Record()._coin, coin + 5000 + 600) << "5000 from M, the result of 10000 pays 600";
    EXPECT_TRUE(ResultUIController::_sharedInstance->IsPanelOn());
    EXPECT_EQ(ResultUIController::_sharedInstance->GetPopulation(), 10000);
}

TEST_F(PlaySceneManagerTest, BackKeyAsksBeforeSavingAndQuitting) {
    PopupUIController* popup = PopupUIController::_sharedInstance;
    ASSERT_NE(popup, nullptr);
    Game().PressBack();
    EXPECT_TRUE(popup->IsPanelOn());
    EXPECT_EQ(popup->GetScriptKey(), "Pop_GameOver_Text");
    Game().PressBack();  // the popup's own handler: No
    EXPECT_FALSE(popup->IsPanelOn());
    EXPECT_FALSE(Engine::GetSharedInstance().IsQuitRequested());

    LayOut({{2, 1, 5}});
    GameDataManager::GetSharedInstance()._prevData._prevRideIndexList = {_board->GetBoardTiers()};
    GameDataManager::GetSharedInstance()._prevData._prevScoreList = {75};
    Game().PressBack();  // the root handler stays and asks again
    ASSERT_TRUE(popup->IsPanelOn());
    ASSERT_TRUE(GameObject::FindGlobal("PopupUI/Popup/OkButton")->GetComponent<Button>()->Click());
    EXPECT_TRUE(Engine::GetSharedInstance().IsQuitRequested());
    EXPECT_TRUE(Preferences::GetSharedInstance().HasKey("PrevData"));
    EXPECT_TRUE(Preferences::GetSharedInstance().HasKey("GameData"));
}

TEST_F(PlaySceneManagerTest, ACopyStartsItsOwnGameStateAndTakesOverTheScene) {
    // The original mid-game: input off, moves counted, a Santa try failed.
    _manager->SetOnOffInput(false);
    // These values are moved away from their starting points on purpose: evolve mode on, three
    // moves counted and, since a draw of 0.99 fails, a raised Santa chance. Any of them carried
    // over into the copy would show below.
    _manager->SetOnOffEvolveMode(true);
    for (int i = 0; i < 3; ++i) _manager->CountMove();
    _manager->TrySantaVisit(0.99f);
    GameObject* copy = GameObject::Instantiate(_manager->GetGameObject());
    auto* manager = copy->GetComponent<PlaySceneManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->GetIsInputEnable());
    EXPECT_FALSE(manager->GetIsEvolveMode());
    EXPECT_EQ(manager->GetMoveCount(), 0);
    EXPECT_EQ(manager->GetSantaCoolTime(), PlaySceneManager::kSantaCoolTimeMoves);
    EXPECT_EQ(manager->GetSantaPercentage(), PlaySceneManager::kSantaPercentage);
    // No frame is stepped after Instantiate, so the copy must have taken over the shared instance
    // and the scene commands during the call itself.
    EXPECT_EQ(PlaySceneManager::_sharedInstance, manager);
    EXPECT_EQ(PlaySceneCommands::GetCurrent(), manager);
}
}  // namespace
