// The play screen's HUD in the shipped GameScene: a swipe that settles a turn redraws the
// population and coin labels, and the four item buttons start their items when clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameui/AndroidBackButtonManager.h"
#include "playscreen/PlaySceneUIController.h"
#include "tests/board/PlaySceneFixture.h"

namespace {
using playscenetest::PlaySceneFixture;

constexpr Vec2 kPress{280, 600};  // screen pixels, over the touch area
// Both Label and the click paths are appended to this prefix, so it has to keep its trailing
// slash.
const std::string kHud = "PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/";

class PlaySceneUIControllerTest : public PlaySceneFixture {
protected:
    // Returns null if either the object or its Text is missing. The tests assert on the result
    // before using it, so a changed path stops the test with a clear failure.
    Text* Label(const std::string& path) {
        GameObject* object = GameObject::FindGlobal(kHud + path);
        return object ? object->GetComponent<Text>() : nullptr;
    }
    // Counts the board's nonzero tiers; a tier of 0 stands for an empty place.
    int RideCount() const {
        std::vector<int32_t> tiers = _board->GetBoardTiers();
        return static_cast<int>(std::count_if(tiers.begin(), tiers.end(), [](int32_t t) { return t != 0; }));
    }
};

// Both labels are compared with the values the game holds after the turn, so the test does not fix
// how many points a merge is worth.
TEST_F(PlaySceneUIControllerTest, ASettledTurnRedrawsThePopulationAndCoinLabels) {
    Text* population = Label("TopUI/LEFT/PopulationImage/PopulationText");
    Text* coin = Label("TopUI/LEFT/GoldImage/Set/CoinText");
    ASSERT_NE(population, nullptr);
    ASSERT_NE(coin, nullptr);
    LayOut({{1, 1, 1}, {1, 2, 1}});
    // Marks that only a redraw after the turn replaces.
    population->SetText("-");
    // The coin value may be the same before and after the turn. With the mark in place, a label
    // that was left alone fails even then.
    coin->SetText("-");

    _game.Swipe(kPress, kPress + Vec2{-40, 40}, 2);  // Upper: the two merge
    // Input is enabled again once the turn has settled, and the labels are read after that point.
    // The bound of 120 keeps a turn that never settles from hanging the test.
    ASSERT_TRUE(_game.StepUntil([&] { return _manager->GetIsInputEnable(); }, 120)) << "the turn settles";

    EXPECT_GT(_board->GetCurrentScore(), 0);
    EXPECT_EQ(population->GetText(), std::to_string(_board->GetCurrentScore()));
    EXPECT_EQ(coin->GetText(), std::to_string(Record()._coin));
}

// The value is cut to whole units before it is grouped: 123456.7 shows as 123,456 and is not
// rounded up to 123,457.
TEST_F(PlaySceneUIControllerTest, TheEnergyTextIsDigitGrouped) {
    Text* energy = Label("BottomUI/SkillGauge/Gauge/Text_Info");
    ASSERT_NE(energy, nullptr);
    for (const auto& [value, text] : {std::pair{0.0f, "0 / 200,000"}, std::pair{123456.7f, "123,456 / 200,000"}}) {
        PlaySceneUIController::_sharedInstance->SetSkillUI(value);
        EXPECT_EQ(energy->GetText(), text);
    }
}

TEST_F(PlaySceneUIControllerTest, ItemButtonsAreClickableAndStartTheirItems) {
    struct Case {
        const char* button;
        std::function<bool()> started;
        float paid;  // the targeted items are paid when a ride is tapped
    };
    const Case caseList[] = {
        {"UndoButton", [&] { return RideCount() == 2; }, 20000},      // back to the two rides before
        {"CleanerButton", [&] { return RideCount() == 1; }, 100000},  // only the tier-3 ride stays
        {"MagicWandButton", [&] { return _manager->GetIsEvolveMode(); }, 0},
        {"HammerButton", [&] { return _manager->GetIsDestroyMode(); }, 0},
    };
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.button);
        _manager->SetOnOffEvolveMode(false);
        _manager->SetOnOffDestroyMode(false);
        _board->SetOffMode();
        LayOut({{0, 0, 1}, {1, 1, 3}});
        _board->SaveCurrentRideState();
        LayOut({{0, 0, 1}, {1, 1, 3}, {2, 2, 2}});
        _board->SaveCurrentRideState();
        Record()._skillPoint = 200000;
        PlaySceneUIController::_sharedInstance->RefreshItemButtons();
        _audio->ClearLog();

        ASSERT_TRUE(_game.Click(kHud + "BottomUI/" + c.button));
        _game.StepSeconds(1.0f);
        EXPECT_TRUE(c.started());
        EXPECT_EQ(Plays(SfxType::Button), 1u);
        EXPECT_EQ(Record()._skillPoint, 200000 - c.paid);
    }
}

// The first refresh is asked for by hand after the record is written directly. The second change
// goes through AddSkillPoint, which must update the item buttons itself.
TEST_F(PlaySceneUIControllerTest, ItemButtonsFollowTheirAvailability) {
    Record()._skillPoint = 0;
    PlaySceneUIController::_sharedInstance->RefreshItemButtons();
    auto* magicWand = GameObject::FindGlobal(kHud + "BottomUI/MagicWandButton")->GetComponent<Button>();
    EXPECT_FALSE(magicWand->IsInteractable());
    // Click reports false for a button that is not interactable, and the mode check after it
    // confirms that nothing started.
    EXPECT_FALSE(_game.Click(kHud + "BottomUI/MagicWandButton"));
    EXPECT_FALSE(_manager->GetIsEvolveMode());
    PlaySceneUIController::_sharedInstance->AddSkillPoint(200000);
    EXPECT_TRUE(magicWand->IsInteractable());
}

// Each item asks of the board as the items under way will leave it, so no pair of them clears
// the board: after a Cleaner that leaves one ride the Hammer is off, and after the Hammer on the
// only ride above tier 2 the Cleaner is off (and the same while either is still under way).
TEST_F(PlaySceneUIControllerTest, NoPairOfItemsEmptiesTheBoard) {
    Button* cleaner = GameObject::FindGlobal(kHud + "BottomUI/CleanerButton")->GetComponent<Button>();
    Button* hammer = GameObject::FindGlobal(kHud + "BottomUI/HammerButton")->GetComponent<Button>();
    auto prepare = [&](const std::vector<PlacedRide>& rides) {
        LayOut(rides);
        _board->SaveCurrentRideState();
        Record()._skillPoint = 200000;
        PlaySceneUIController::_sharedInstance->RefreshItemButtons();
    };

    SCOPED_TRACE("Cleaner, then Hammer");
    prepare({{0, 0, 1}, {0, 1, 2}, {1, 1, 7}});
    ASSERT_TRUE(_game.Click(kHud + "BottomUI/CleanerButton"));
    EXPECT_FALSE(hammer->IsInteractable()) << "while the Cleaner is under way";
    _game.StepSeconds(1.0f);
    EXPECT_EQ(RideCount(), 1);
    EXPECT_FALSE(hammer->IsInteractable());
    EXPECT_FALSE(_game.Click(kHud + "BottomUI/HammerButton"));

    SCOPED_TRACE("Hammer, then Cleaner");
    prepare({{0, 0, 1}, {0, 1, 2}, {1, 1, 7}});
    EXPECT_TRUE(cleaner->IsInteractable());
    ASSERT_TRUE(_game.Click(kHud + "BottomUI/HammerButton"));
    _game.Tap(ScreenPointOf(Tile(1, 1)->GetGameObject()));
    EXPECT_FALSE(cleaner->IsInteractable()) << "while the hammer falls";
    _game.StepSeconds(1.0f);
    EXPECT_EQ(RideCount(), 2);
    EXPECT_FALSE(cleaner->IsInteractable());
    EXPECT_FALSE(_game.Click(kHud + "BottomUI/CleanerButton"));
    EXPECT_EQ(RideCount(), 2);
}

// The energy is set once for both items: the hammer can start in the second round because the
// cancelled wand cost nothing.
TEST_F(PlaySceneUIControllerTest, TheBackKeyCancelsATargetedItemModeAndKeepsTheRootHandler) {
    LayOut({{0, 0, 1}, {1, 1, 3}});
    Record()._skillPoint = 200000;
    PlaySceneUIController::_sharedInstance->RefreshItemButtons();
    const size_t handlers = AndroidBackButtonManager::GetSharedInstance().GetBackButtonEventList().size();
    for (const char* button : {"MagicWandButton", "HammerButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(_game.Click(kHud + "BottomUI/" + button));
        EXPECT_TRUE(_manager->GetIsEvolveMode() || _manager->GetIsDestroyMode());
        // The mode puts one handler above those already there. The back key must take off that one
        // alone, or the next press would no longer reach the scene's root handler.
        EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance().GetBackButtonEventList().size(), handlers + 1);
        _game.PressBack();
        EXPECT_FALSE(_manager->GetIsEvolveMode() || _manager->GetIsDestroyMode());
        EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance().GetBackButtonEventList().size(), handlers);
    }
    EXPECT_EQ(Record()._skillPoint, 200000.0f) << "a cancelled mode pays nothing";
}
}  // namespace
