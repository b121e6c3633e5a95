// The HUD's energy gauge, recharge button and item modes in the shipped GameScene, driven as a
// player drives them: clicks by path, presses at screen points, frames stepped by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameui/AndroidBackButtonManager.h"
#include "platform/FakeAppEventLog.h"
#include "platform/FakeGameServices.h"
#include "platform/SystemLanguage.h"
#include "playscreen/PlaySceneUIController.h"
#include "services/LocalizationManager.h"
#include "tests/board/PlaySceneFixture.h"

namespace {
using playscenetest::PlaySceneFixture;

// Paths are scene hierarchy names joined by slashes. The same strings go to GameObject::FindGlobal
// and to _game.Click, so renaming an object in the scene breaks lookups and clicks together.
const std::string kInGame = "PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/";
const std::string kGauge = kInGame + "BottomUI/SkillGauge/Gauge/";
const std::string kRecharge = kInGame + "BottomUI/SkillGauge/Button_Recharge";
const std::string kCancel = kInGame + "SkillInfoUIAnchor/CancelButton";

class PlaySceneUIControllerGaugeTest : public PlaySceneFixture {
protected:
    PlaySceneUIController* Hud() const { return PlaySceneUIController::_sharedInstance; }
    static GameObject* Object(const std::string& path) { return GameObject::FindGlobal(path); }
    // Gives null for a missing object. The tests mostly use the result unchecked, so a wrong path
    // ends in a null dereference and not in a failed expectation.
    template <class T>
    static T* Find(const std::string& path) {
        GameObject* object = Object(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The ten cells are children of the gauge named by number, counted from 1, so cell 1 covers
    // the first 20,000 energy.
    static Image* Cell(int number) { return Find<Image>(kGauge + std::to_string(number)); }
    // A refill icon is parented to the cell it aims at, so the child count of a cell tells how
    // many icons are heading for it. A cell at rest has none.
    static size_t FlyingIcons(int number) { return Object(kGauge + std::to_string(number))->GetChildCount(); }
    static float BarY(const std::string& path) { return Object(path)->GetLocalPosition().y; }
    static bool IsRechargeOn() { return Find<Button>(kRecharge)->IsInteractable(); }
    // Keeps the entries that start with the 12 characters "LogAppEvent " and strips them, so a
    // call logged as "LogAppEvent skill skill_use=undo" comes back as "skill skill_use=undo".
    // Order is kept, which lets a test read the newest event with back().
    std::vector<std::string> AppEvents() {
        std::vector<std::string> events;
        for (const std::string& call : _game.GetAppEventLog().GetCallList())
            if (call.rfind("LogAppEvent ", 0) == 0) events.push_back(call.substr(12));
        return events;
    }
    // Two rides of tier 1 and 3 and a second undo state, with the energy given.
    void LayOutTwoStates(float skillPoint) {
        // Each layout is saved before the next replaces it, because undo stays off with one saved
        // state. The energy is set before the buttons are refreshed, and the sound log is cleared
        // last so that later counts start at the click under test.
        LayOut({{0, 0, 1}});
        _board->SaveCurrentRideState();
        LayOut({{0, 0, 1}, {1, 1, 3}});
        _board->SaveCurrentRideState();
        Record()._skillPoint = skillPoint;
        Hud()->RefreshItemButtons();
        _audio->ClearLog();
    }
};

// Rows run in order on one gauge and build on each other: the repeated 200,000 checks that a
// redraw is silent, and the drop to 100,000 arms the sound again. A cell holds 20,000, so 199,999
// gives nine full cells and 19,999 / 20,000 in the tenth.
TEST_F(PlaySceneUIControllerGaugeTest, TheGaugeShowsFullCellsTheRestAndTheFullEffectOnce) {
    struct Case {
        float value;
        int full;        // cells filled to 1
        float nextFill;  // fill of the cell after them (none at 10)
        const char* count;
        const char* info;
        bool isEffectOn;
        size_t energyFullSounds;  // counted from the start of the table
    };
    const Case caseList[] = {
        {0, 0, 0, "0", "0 / 200,000", false, 0},
        {199999, 9, 19999.0f / 20000, "9", "199,999 / 200,000", false, 0},
        {200000, 10, 0, "10", "200,000 / 200,000", true, 1},
        {200000, 10, 0, "10", "200,000 / 200,000", true, 1},  // drawn again: no second sound
        {100000, 5, 0, "5", "100,000 / 200,000", false, 1},
        {200000, 10, 0, "10", "200,000 / 200,000", true, 2},  // full again after it was not
    };
    // Looked up once before the loop and kept, since the effect object is switched on and off and
    // not recreated.
    GameObject* effect = Object(kGauge + "Fx_EnergyFull");
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.value);
        Hud()->SetSkillUI(c.value);
        for (int number = 1; number <= 10; ++number) {
            SCOPED_TRACE(number);
            const int index = number - 1;
            // At 100,000 five cells are full, so indexes 0 to 5 are enabled: the sixth cell is
            // shown though its fill is 0, and cells seven to ten are hidden. At 200,000 no index
            // exceeds 10 and the whole row shows.
            EXPECT_EQ(Cell(number)->IsEnabled(), index <= c.full) << "cells past the next one are hidden";
            const float fill = index < c.full ? 1.0f : index == c.full ? c.nextFill : 0.0f;
            EXPECT_FLOAT_EQ(Cell(number)->GetFillAmount(), fill);
        }
        EXPECT_EQ(Find<Text>(kGauge + "SkillItemButton/Text_SkillCount")->GetText(), c.count);
        EXPECT_EQ(Find<Text>(kGauge + "Text_Info")->GetText(), c.info);
        EXPECT_EQ(effect->IsActiveSelf(), c.isEffectOn);
        // The log is not cleared between rows, so the expected number is a running total.
        EXPECT_EQ(Plays(SfxType::EnergyFull), c.energyFullSounds);
    }
}

TEST_F(PlaySceneUIControllerGaugeTest, ACellJustFilledPlaysTheCountUpClipAndTheFirstFullGaugeMarksTheItemTutorial) {
    auto* countUp = Find<AnimationPlayer>(kGauge + "SkillItemButton");
    Hud()->SetSkillUI(30000);
    ASSERT_TRUE(countUp->IsPlaying("SkillCountUp"));
    countUp->Stop();
    Hud()->SetSkillUI(35000);
    EXPECT_FALSE(countUp->IsPlaying()) << "no cell was completed";
    Hud()->SetSkillUI(40000);
    EXPECT_TRUE(countUp->IsPlaying("SkillCountUp"));

    Record()._isSkillTutorial = false;  // a player whose gauge was never full
    Hud()->SetSkillUI(200000);
    EXPECT_TRUE(Record()._isSkillTutorial);
}

TEST_F(PlaySceneUIControllerGaugeTest, AddingEnergyCapsItAndAFullGaugeTurnsTheRechargeButtonOff) {
    struct Case {
        float start, added, result;
        bool isRechargeOn;
    };
    const Case caseList[] = {
        {190000, 10000, 200000, false},  // exactly the cap: full
        {190000, 9999, 199999, true},    // just below it
        {190000, 10001, 200000, false},  // past it
        {200000, -20000, 180000, true},  // paying turns it on again
    };
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.added);
        Record()._skillPoint = c.start;
        Hud()->AddSkillPoint(c.added);
        EXPECT_EQ(Record()._skillPoint, c.result);
        EXPECT_EQ(IsRechargeOn(), c.isRechargeOn);
    }
    // A ride's yield at the turn settlement goes the same way.
    Record()._skillPoint = 199999;
    PlayBoardController::AddSkillPoint(5);
    EXPECT_EQ(Record()._skillPoint, 200000.0f);
    EXPECT_FALSE(IsRechargeOn());
}

// One drink is worth one cell of 20,000. From 160,000 the first click projects 180,000 and the
// second 200,000, and here reaching the cap exactly is enough to turn the button off, unlike a
// direct AddSkillPoint.
TEST_F(PlaySceneUIControllerGaugeTest, TwoQuickRechargesAimAtSuccessiveCellsAndTheProjectionTurnsTheButtonOff) {
    Record()._skillPoint = 160000;
    // Three drinks for two refills, so the refused third click comes from the button's state and
    // not from an empty stock.
    Record()._skillPointRechargeItem = 3;
    Hud()->SetSkillUI(160000);
    _audio->ClearLog();

    ASSERT_TRUE(_game.Click(kRecharge));
    EXPECT_EQ(FlyingIcons(9), 1u) << "the first refill fills the ninth cell";
    EXPECT_TRUE(IsRechargeOn());
    ASSERT_TRUE(_game.Click(kRecharge));
    EXPECT_EQ(FlyingIcons(10), 1u) << "the second one aims at the next cell";
    EXPECT_FALSE(IsRechargeOn()) << "the projected value reaches the cap";
    EXPECT_FALSE(_game.Click(kRecharge));
    EXPECT_EQ(Find<Text>(kRecharge + "/Text_Count")->GetText(), "x1");
    EXPECT_EQ(Record()._skillPoint, 160000.0f) << "the gauge rises only when the icons land";
    // Counts the refills paid for but not yet landed. It has to be part of the projection, or the
    // second icon would aim at the ninth cell again.
    EXPECT_EQ(Hud()->GetDelayedSkillPoint(), 2);
    EXPECT_EQ(Plays(SfxType::UI_Button), 2u);

    // Both icons land within this second: each plays its own sound, but the gauge becomes full
    // once.
    _game.StepSeconds(1.0f);
    EXPECT_EQ(Record()._skillPoint, 200000.0f);
    EXPECT_EQ(Hud()->GetDelayedSkillPoint(), 0);
    EXPECT_EQ(Plays(SfxType::EnergyUp), 2u);
    EXPECT_EQ(Plays(SfxType::EnergyFull), 1u);
    _game.StepSeconds(2.5f);
    EXPECT_EQ(FlyingIcons(9) + FlyingIcons(10), 0u) << "the icons are gone after 3 s";
}

// A refill can land after the gauge has filled by other means, so the cap must hold at landing
// time too. The second half checks that an empty stock neither raises the energy nor drops below
// zero.
TEST_F(PlaySceneUIControllerGaugeTest, ARefillOnAFullGaugeStaysAtTheCapAndNoDrinkMeansNoRefill) {
    Record()._skillPoint = 200000;
    Hud()->DelaySkillPointUp(nullptr, 1.0f);  // a visitor's cell
    _game.StepSeconds(1.1f);
    EXPECT_EQ(Record()._skillPoint, 200000.0f);

    Record()._skillPoint = 0;
    Record()._skillPointRechargeItem = 0;
    Hud()->SetSkillRechargeItemCount();
    // Adding 0 leaves the energy alone but sets the button's state again. Without it the button
    // could still be off from the full gauge, and the click below would be refused.
    Hud()->AddSkillPoint(0);
    ASSERT_TRUE(_game.Click(kRecharge));
    _game.StepSeconds(1.1f);
    EXPECT_EQ(Record()._skillPoint, 0.0f);
    EXPECT_EQ(Record()._skillPointRechargeItem, 0);
    EXPECT_EQ(Find<Text>(kRecharge + "/Text_Count")->GetText(), "x0");
}

// Pressing stops the fade clip and sets the text to full alpha; releasing starts the clip again
// from the press handler's counterpart.
TEST_F(PlaySceneUIControllerGaugeTest, HoldingTheGaugeShowsTheExactValueAndReleasingFadesItAgain) {
    auto* fade = Find<AnimationPlayer>(kGauge + "Text_Info");
    auto* value = Find<Text>(kGauge + "Text_Info");
    _game.StepSeconds(2.5f);
    ASSERT_LT(value->GetColor().a, 0.01f) << "faded out after the scene starts";
    // The press point is taken from the first cell's rectangle on screen, so the touch passes
    // through hit testing as a finger's would.
    const Vec2 gauge = Object(kGauge + "1")->GetComponent<RectTransform>()->GetScreenRect().Center();
    _game.Press(gauge);
    EXPECT_FALSE(fade->IsPlaying());
    EXPECT_EQ(value->GetColor().a, 1.0f);
    _game.Release(gauge);
    EXPECT_TRUE(fade->IsPlaying("Text_Info"));
}

// The energy is full, so a disabled undo button can come only from the missing second state. The
// wand is checked beside it to show that this rule is not shared by the other items.
TEST_F(PlaySceneUIControllerGaugeTest, UndoNeedsTwoStatesAndTheImmediateItemsReportTheirUse) {
    Record()._skillPoint = 200000;
    // Drops the states saved earlier, so that the single save below brings the count to exactly 1.
    GameDataManager::GetSharedInstance().ClearPrevData();
    LayOut({{0, 0, 1}, {1, 1, 3}});
    _board->SaveCurrentRideState();
    Hud()->RefreshItemButtons();
    ASSERT_EQ(_board->GetPrevStateCount(), 1);
    EXPECT_FALSE(Find<Button>(kInGame + "BottomUI/UndoButton")->IsInteractable()) << "one saved state";
    EXPECT_TRUE(Find<Button>(kInGame + "BottomUI/MagicWandButton")->IsInteractable());

    _game.GetGameServices().SetSignedIn(true);
    struct Case {
        const char* button;
        const char* event;
    };
    const Case caseList[] = {{"UndoButton", "skill skill_use=undo"}, {"CleanerButton", "skill skill_use=cleaner"}};
    for (const Case& c : caseList) {
        SCOPED_TRACE(c.button);
        LayOutTwoStates(200000);
        // The report list grows through both rows, so the length before the click is what proves
        // that one use sends one report.
        const size_t reports = _game.GetGameServices().GetProgressReportList().size();
        ASSERT_TRUE(_game.Click(kInGame + "BottomUI/" + c.button));
        EXPECT_EQ(AppEvents().back(), c.event);
        const auto& progress = _game.GetGameServices().GetProgressReportList();
        ASSERT_EQ(progress.size(), reports + 1);
        EXPECT_EQ(progress.back().achievementId, "achievement_magic_power");
        EXPECT_EQ(progress.back().percent, 100.0);
        // Lets the used item finish before the next row lays out the board anew.
        _game.StepSeconds(1.0f);
    }
}

TEST_F(PlaySceneUIControllerGaugeTest, CancellingAnItemModePaysNothingAndTheBarsSlideOutAndBack) {
    const std::string top = kInGame + "TopUI", bottom = kInGame + "BottomUI";
    const std::string tab = "PlaySceneCanvas/PlaySceneUI/BottmTapMenu_UI";
    // A first game opens the lottery tutorial on the lottery tab; back on the play tab first.
    _game.StepSeconds(PlayBoardController::kItemDelay + 0.1f);
    Hud()->SetTab(TabState::Play);
    _game.StepSeconds(PlaySceneUIController::kTabSlideSeconds + 0.1f);
    _audio->ClearLog();
    const size_t handlers = AndroidBackButtonManager::GetSharedInstance().GetBackButtonEventList().size();
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    texts.LoadScript(static_cast<int>(SystemLanguage::English));
    struct Case {
        const char* button;
        const char* textId;
    };
    for (const Case& c : {Case{"MagicWandButton", "Skill_Magic"}, Case{"HammerButton", "Skill_Hammer"}}) {
        SCOPED_TRACE(c.button);
        LayOutTwoStates(200000);
        ASSERT_TRUE(_game.Click(kInGame + "BottomUI/" + c.button));
        EXPECT_TRUE(Hud()->IsSkillInfoUIOn());
        EXPECT_EQ(Find<Text>(kInGame + "SkillInfoUIAnchor/InfoUIAnchor/Text")->GetText(),
                  *texts.GetLocalizedString(c.textId));
        _game.StepSeconds(0.6f);
        EXPECT_NEAR(BarY(top), PlaySceneUIController::kTopUIOutY, 10);
        EXPECT_NEAR(BarY(bottom), PlaySceneUIController::kBottomUIOutY, 10);
        EXPECT_NEAR(BarY(tab), PlaySceneUIController::kBottomTabUIOutY, 10);

        ASSERT_TRUE(_game.Click(kCancel));
        EXPECT_FALSE(_manager->GetIsEvolveMode() || _manager->GetIsDestroyMode());
        EXPECT_FALSE(Hud()->IsSkillInfoUIOn());
        EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance().GetBackButtonEventList().size(), handlers);
        EXPECT_EQ(Plays(SfxType::UI_Button), 1u);
        _game.StepSeconds(0.6f);
        EXPECT_EQ(BarY(top), 0.0f);
        EXPECT_EQ(BarY(bottom), 0.0f);
        EXPECT_EQ(BarY(tab), 0.0f);
        EXPECT_EQ(Record()._skillPoint, 200000.0f) << "a cancelled mode pays nothing";
    }
}
TEST_F(PlaySceneUIControllerGaugeTest, TheItemModesInfoBarShowsOnlyOnceTheItemButtonsHaveSlidFromUnderIt) {
    _game.StepSeconds(PlayBoardController::kItemDelay + 0.1f);
    Hud()->SetTab(TabState::Play);
    _game.StepSeconds(PlaySceneUIController::kTabSlideSeconds + 0.1f);
    const auto rectOf = [](const std::string& path) { return Find<RectTransform>(path)->GetCanvasRect(); };
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const std::vector<std::string> itemButtons = {"UndoButton", "CleanerButton", "MagicWandButton", "HammerButton"};
    // Without insets, and under a phone's notch and home indicator (44 and 34 pt), which rest
    // the item buttons higher.
    const std::pair<const char*, bool> cases[] = {
        {"MagicWandButton", false}, {"HammerButton", false}, {"MagicWandButton", true}, {"HammerButton", true}};
    for (const auto& [mode, isInset] : cases) {
        SCOPED_TRACE(std::string(mode) + (isInset ? " with insets" : ""));
        Canvas::SetSafeAreaInsets(isInset ? 44.0f * 3 : 0, isInset ? 34.0f * 3 : 0);
        LayOutTwoStates(200000);
        ASSERT_TRUE(_game.Click(kInGame + "BottomUI/" + mode));
        const CanvasGroup* bar = Find<CanvasGroup>(kInGame + "SkillInfoUIAnchor");
        for (int frame = 0; frame < 40; _game.Step(), ++frame) {
            if (bar->GetAlpha() == 0) continue;
            for (const std::string& item : itemButtons)
                for (const char* part : {"SkillInfoUIAnchor/CancelButton", "SkillInfoUIAnchor/InfoUIAnchor"})
                    EXPECT_FALSE(overlap(rectOf(kInGame + part), rectOf(kInGame + "BottomUI/" + item)))
                        << part << " over " << item << " at frame " << frame;
        }
        EXPECT_EQ(bar->GetAlpha(), 1.0f);
        EXPECT_TRUE(bar->GetBlocksRaycasts());
        ASSERT_TRUE(_game.Click(kCancel));
        _game.StepSeconds(0.6f);
    }
    Canvas::SetSafeAreaInsets(0, 0);
}

}  // namespace
