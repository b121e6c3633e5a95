// The lottery tab played in the game scene: paying or using the free draw, the box that only opens
// after 1.5 s, the copy applied and saved, the guarantee counter and the special box, the
// max-level payout with its popup, the button offered after a draw, and the use button.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/RideManager.h"
#include "collection/GatchaUIController.h"
#include "collection/MaxLevelRewardPopupUIController.h"
#include "data/RecordStore.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/DateTime.h"
#include "gameui/SpriteChangeController.h"
#include "platform/FakeAdService.h"
#include "playscreen/PlaySceneUIController.h"
#include "playscreen/ResultUIController.h"
#include "tests/collection/GatchaTestRandom.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
constexpr const char* kTab = "PlaySceneCanvas/PlaySceneUI/TabAnchor/GatchaTab/";
constexpr int kTierCount = 12;
constexpr int kSkinCount = 4;  // FUN (basic), FUN, EXITING, AMAZING; tier 12: FUN, FUN, EXITING, EXITING
// From the tap to the end of a draw: 1 s to the copy, 1 s, the gauge's 1 s, 0.3 s or the
// level-up's 0.5 s, and the buttons' 0.3 s pop.
constexpr float kOpenToEndSeconds = 3.9f;

std::string Path(const std::string& child) { return std::string(kTab) + child; }

// Copies per level 2, 4, 4, 4, 4; fee 2.5 % at level 1 rising by 0.5 % a level; energy 10 x level.
std::string Catalogue() {
    std::string xml = "<BUILDING>";
    for (int tier = 1; tier <= kTierCount; ++tier) {
        xml += "<T>";
        for (int skin = 0; skin < kSkinCount; ++skin) {
            const char* rarity = skin < 2 ? "C" : (skin == 2 || tier == kTierCount) ? "B" : "A";
            xml += "<S><NAME>Ride_Name_T01_S0</NAME><RARE>" + std::string(rarity) + "</RARE>";
            for (int level = 1; level <= 5; ++level) {
                const std::string n = std::to_string(level);
                xml += "<EXP_" + n + ">" + (level == 1 ? "2" : "4") + "</EXP_" + n + ">";
                xml += "<COIN_" + n + ">" + std::to_string(2.5 + 0.5 * (level - 1)) + "</COIN_" + n + ">";
                xml += "<SKILL_" + n + ">" + std::to_string(10 * level) + "</SKILL_" + n + ">";
            }
            xml += "</S>";
        }
        xml += "</T>";
    }
    return xml + "</BUILDING>";
}

class GatchaUIControllerTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        ASSERT_TRUE(RideManager::GetSharedInstance().LoadFromText(Catalogue(), "lottery catalogue"));
        GameDataManager& data = GameDataManager::GetSharedInstance();
        data.CreateFirstRunPlayerStatistics();
        Record()._isTutorialClear = Record()._isGatchTutorial = Record()._isBoostTutorial = true;
        Record()._gatchaCount = 5;  // past the first and third draws unless a test says otherwise
        NewGame();
        _gatcha = GatchaUIController::_sharedInstance;
        ASSERT_NE(_gatcha, nullptr);
        _gatcha->SetRandomSource(&_random);
        _game.Step();
    }
    void TearDown() override {
        if (_gatcha) _gatcha->SetRandomSource(nullptr);
        PanelFixture::TearDown();
    }

    void ClickDraw() { ASSERT_TRUE(_game.Click(Path("GatchaButton"))); }
    void TapBox() { _game.Click(Path("Direction_lift/Set/Box/BoxButton")); }
    // One whole draw through the buttons, as a player makes it.
    void Draw() {
        ClickDraw();
        StepFor(GatchaUIController::kBoxReadyDelay + 0.05f);
        ASSERT_TRUE(_gatcha->IsBoxTappable());
        TapBox();
        StepFor(kOpenToEndSeconds);
        ASSERT_FALSE(_gatcha->IsDrawing());
    }
    static bool IsActive(const std::string& child) { return Object(Path(child))->IsActiveInHierarchy(); }
    // The box looks are switched on their own; the truck's clip shows their box a moment later.
    static bool IsLookOn(const std::string& look) {
        return Object(Path("Direction_lift/Set/Box/" + look))->IsActiveSelf();
    }
    static float ScaleOf(const std::string& child) { return Object(Path(child))->GetLocalScale().x; }
    static Vec2 PositionOf(const std::string& child) {
        return Object(Path(child))->GetComponent<RectTransform>()->GetAnchoredPosition();
    }
    static float GaugeWidth() {
        return Object(Path("RideStats/Set/Gauge/Image_Bar"))->GetComponent<RectTransform>()->GetSizeDelta().x;
    }
    static PlayerStatistics Stored() {
        PlayerStatistics stored;
        EXPECT_EQ(RecordStore::Load(RecordStore::kGameDataKey, stored, "No Data"), RecordStore::LoadResult::Loaded);
        return stored;
    }
    int SlotsShown() const {
        int count = 0;
        for (int k = 1; k <= 10; ++k) count += IsActive("DefiniteReward/Set/Full/" + std::to_string(k)) ? 1 : 0;
        return count;
    }
    // The draw lands on tier 1 and, by the pool entry, on FUN (0..34), EXITING (35..94) or
    // AMAZING (95..99); the candidate pick takes the first candidate.
    void AimAt(RarityType rarity) {
        Record()._foundTier = 1;
        _random.Set(rarity == RarityType::FUN ? 0 : rarity == RarityType::EXITING ? 40 : 0);
    }

    gatchatest::FixedSource _random{0};
    GatchaUIController* _gatcha = nullptr;
};

TEST_F(GatchaUIControllerTest, APaidDrawKeepsThePriceAndTheCopyInOneSaveBeforeTheShow) {
    Record()._coin = 2500;
    AimAt(RarityType::EXITING);
    ClickDraw();
    EXPECT_EQ(Record()._coin, 1500);
    EXPECT_EQ(TextAt(Path("Gold/Text")), "1500");
    EXPECT_EQ(Record()._gatchaCount, 6);
    EXPECT_EQ(Stored()._coin, 1500) << "paid and saved at the start";
    EXPECT_EQ(Stored()._skinLevelList[0][2], 1) << "the copy is kept with the price, before the show reveals it";
    EXPECT_EQ(Stored()._cumulativeGatchaCount, 1);
    EXPECT_EQ(ScaleOf("GatchaButton"), 0);
    EXPECT_EQ(BackStackOperations().back(), GatchaUIController::kBackButtonEvent);

    // The back key does nothing while the draw runs: its handler goes back on top.
    _game.PressBack();
    _game.Step();
    EXPECT_EQ(BackStackOperations().back(), GatchaUIController::kBackButtonEvent);

    StepFor(1.6f);
    TapBox();
    EXPECT_EQ(_gatcha->GetTier(), 1);
    EXPECT_EQ(_gatcha->GetSkinIndex(), 2);
    StepFor(1.05f);
    EXPECT_EQ(Record()._skinLevelList[0][2], 1);
    EXPECT_TRUE(GameDataManager::GetSharedInstance().GetIsNewSkin(1, 2));
    EXPECT_TRUE(IsActive("RideStats/Image_New"));
    EXPECT_TRUE(IsActive("RideStats/RIDES_Rarity/Rarity1"));
    EXPECT_FALSE(IsActive("RideStats/RIDES_Rarity/Rarity0"));
    EXPECT_EQ(TextAt(Path("RideStats/CoinText")), "2.5%");
    EXPECT_EQ(TextAt(Path("RideStats/SkillText")), "10");

    StepFor(kOpenToEndSeconds - 1.05f);
    EXPECT_FALSE(_gatcha->IsDrawing());
    EXPECT_EQ(TextAt(Path("RideStats/Set/Gauge/CurrentCountText")), "1/2");
    EXPECT_NEAR(GaugeWidth(), 285.0f, 0.01f);
    EXPECT_EQ(SlotsShown(), 1);
    EXPECT_EQ(TextAt(Path("DefiniteReward/Set/SpecialBox/Text_Count")), "1 / 10");
    const std::vector<std::string> stack = BackStackOperations();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), GatchaUIController::kBackButtonEvent), 0)
        << "the back key is free again";
}

TEST_F(GatchaUIControllerTest, TheFirstDrawOfAPlayerAtTierSixIsANewExitingOrAmazingSkinOfTiersOneToThree) {
    gatchatest::SeededSource seeded(2027);
    _gatcha->SetRandomSource(&seeded);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        GameDataManager::GetSharedInstance().CreateFirstRunPlayerStatistics();
        Record()._isTutorialClear = Record()._isGatchTutorial = Record()._isBoostTutorial = true;
        Record()._foundTier = 6;
        Draw();
        EXPECT_EQ(Record()._gatchaCount, 1);
        EXPECT_LE(_gatcha->GetTier(), 3);
        EXPECT_NE(RideManager::GetSharedInstance().GetRideSkinRarity(_gatcha->GetTier(), _gatcha->GetSkinIndex()),
                  RarityType::FUN);
        EXPECT_TRUE(IsActive("RideStats/Image_New")) << "a skin the player did not own";
        EXPECT_EQ(Record()._skinLevelList[static_cast<size_t>(_gatcha->GetTier() - 1)]
                                         [static_cast<size_t>(_gatcha->GetSkinIndex())],
                  1);
    }
}

// A draw's sequence that throws ends the draw: the lottery is not left locked and draws again.
TEST_F(GatchaUIControllerTest, ADrawWhoseSequenceThrowsEndsAndTheNextDrawRuns) {
    _game.ExpectError("ended by an exception: the box broke");
    ClickDraw();
    ASSERT_TRUE(_gatcha->IsDrawing());
    auto broken = []() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("the box broke");
    };
    _gatcha->StartSequence(broken());
    _game.Step(2);
    EXPECT_FALSE(_gatcha->IsDrawing());
    Record()._isFreeGatcha = true;
    _gatcha->RefreshUIState();
    ClickDraw();
    EXPECT_TRUE(_gatcha->IsDrawing()) << "the next draw starts";
}

TEST_F(GatchaUIControllerTest, APaidDrawWithoutThePriceChangesNothing) {
    Record()._coin = 999;
    Record()._isFreeGatcha = false;
    _gatcha->RefreshUIState();
    const PlayerStatistics before = Record();
    _gatcha->GatchaStart();
    _game.Step();
    EXPECT_EQ(Record()._coin, 999);
    EXPECT_EQ(Record()._gatchaCount, before._gatchaCount);
    EXPECT_FALSE(_gatcha->IsDrawing());
    // The offered button is the not-enough-coins one, which only sounds.
    EXPECT_EQ(ScaleOf("GatchaButton"), 0);
    EXPECT_EQ(ScaleOf("NotEnoughCoinImage"), 1);
    const size_t zeros = Plays(SfxType::CoinZero);
    ASSERT_TRUE(_game.Click(Path("NotEnoughCoinImage")));
    EXPECT_EQ(Plays(SfxType::CoinZero), zeros + 1);
    EXPECT_EQ(Record()._coin, 999);
}

TEST_F(GatchaUIControllerTest, TheFreeDrawCostsNothingAndMovesTheDailyTime24HoursAhead) {
    Record()._coin = 300;
    Record()._isFreeGatcha = true;
    _gatcha->RefreshUIState();
    EXPECT_TRUE(IsActive("GatchaButton/Free"));
    EXPECT_FALSE(IsActive("GatchaButton/Normal"));
    EXPECT_EQ(ScaleOf("GatchaButton"), 1);
    ClickDraw();
    EXPECT_EQ(Record()._coin, 300);
    EXPECT_FALSE(Record()._isFreeGatcha);
    EXPECT_EQ(Record()._dailyFreeGatchaTime, DateTime::Now().AddHours(24));
    EXPECT_FALSE(Record()._dailyFreeGatchaTime < DateTime::Now()) << "no game end grants another within the day";
    EXPECT_EQ(PlaySceneUIController::_sharedInstance->GetGatchaTabButtonState(), GatchaTabButtonNotiState::None);
    EXPECT_FALSE(Stored()._isFreeGatcha);
}

TEST_F(GatchaUIControllerTest, TheBoxOpensOnlyFromOneAndAHalfSecondsOn) {
    Record()._coin = 1000;
    ClickDraw();
    EXPECT_TRUE(IsLookOn("CommonBox"));
    EXPECT_FALSE(IsLookOn("SpecialBox"));
    StepFor(1.4f);
    TapBox();
    EXPECT_FALSE(_gatcha->IsBoxTappable());
    EXPECT_FALSE(IsActive("Image_BlackAlpha")) << "an early tap opens nothing";
    StepFor(0.15f);
    EXPECT_TRUE(_gatcha->IsBoxTappable());
    TapBox();
    EXPECT_GE(_gatcha->GetTier(), 1);
    EXPECT_FALSE(_gatcha->IsBoxTappable());
    EXPECT_TRUE(IsActive("Image_BlackAlpha"));
    EXPECT_FALSE(IsActive("TitleText"));
}

TEST_F(GatchaUIControllerTest, ANormalDrawsCoinFliesFromTheBoxToTheSlotJustFilled) {
    Record()._coin = 2000;
    Record()._cumulativeGatchaCount = 3;
    ClickDraw();
    StepFor(GatchaUIController::kBoxReadyDelay + 0.05f);
    TapBox();
    GameObject* coin = nullptr;
    ASSERT_TRUE(_game.StepUntil(
        [&] {
            return (coin = Object(Path("Direction_lift/Set/Box/BoxButton"))->Find("Get_Special_Box_PointEffect")) !=
                   nullptr;
        },
        180));
    StepFor(1.05f);  // its flight
    const Vec2 at = coin->GetComponent<RectTransform>()->GetCanvasPosition();
    const Vec2 slot = Object(Path("DefiniteReward/Set/Full/4"))->GetComponent<RectTransform>()->GetCanvasPosition();
    EXPECT_NEAR(at.x, slot.x, 0.5f);
    EXPECT_NEAR(at.y, slot.y, 0.5f);
}

TEST_F(GatchaUIControllerTest, TenNormalDrawsFillTheCounterAndTheEleventhIsTheGuaranteedAmazingDraw) {
    Record()._coin = 11000;
    Record()._foundTier = 6;
    gatchatest::SeededSource seeded(42);
    _gatcha->SetRandomSource(&seeded);
    for (int k = 1; k <= 10; ++k) {
        Draw();
        ASSERT_EQ(Record()._cumulativeGatchaCount, k);
    }
    EXPECT_EQ(SlotsShown(), 10);
    EXPECT_EQ(TextAt(Path("DefiniteReward/Set/SpecialBox/Text_Count")), "10 / 10");

    ClickDraw();
    EXPECT_TRUE(IsLookOn("SpecialBox")) << "the special box from the start";
    EXPECT_FALSE(IsLookOn("CommonBox"));
    StepFor(1.6f);
    TapBox();
    EXPECT_TRUE(_gatcha->GetIsCumulativeGatcha());
    EXPECT_EQ(Record()._cumulativeGatchaCount, 0);
    EXPECT_EQ(TextAt(Path("DefiniteReward/Set/SpecialBox/Text_Count")), "0 / 10");
    StepFor(0.55f);
    EXPECT_EQ(SlotsShown(), 4) << "one slot emptied every 0.1 s, from the last";
    StepFor(kOpenToEndSeconds);
    EXPECT_EQ(SlotsShown(), 0);
    EXPECT_EQ(RideManager::GetSharedInstance().GetRideSkinRarity(_gatcha->GetTier(), _gatcha->GetSkinIndex()),
              RarityType::AMAZING);
    EXPECT_EQ(Record()._cumulativeGatchaCount, 0) << "the guaranteed draw does not count";
    EXPECT_EQ(Record()._coin, 0);
}

TEST_F(GatchaUIControllerTest, ACopyOfALevelFiveExitingSkinPays300AndOpensThePopup) {
    Record()._coin = 1000;
    AimAt(RarityType::EXITING);
    Record()._skinLevelList[0][2] = 5;
    Record()._skinCurrentCountList[0][2] = 0;
    ClickDraw();
    EXPECT_EQ(Stored()._coin, 300) << "the payout is kept with the draw";
    EXPECT_EQ(TextAt(Path("Gold/Text")), "0") << "and shown only at the payout";
    StepFor(GatchaUIController::kBoxReadyDelay + 0.05f);
    TapBox();
    StepFor(kOpenToEndSeconds);
    ASSERT_FALSE(_gatcha->IsDrawing());
    EXPECT_EQ(Record()._coin, 300);
    EXPECT_EQ(Stored()._coin, 300) << "the payout is saved";
    EXPECT_EQ(Record()._skinLevelList[0][2], 5);
    EXPECT_EQ(Record()._skinCurrentCountList[0][2], 0) << "the count stays";
    EXPECT_TRUE(IsActive("RideStats/Set/Gauge/MaxGauge"));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Object(Path("RideStats/Set/Image_Star" + std::to_string(k)))
                      ->GetComponent<SpriteChangeController>()
                      ->GetSpriteIndex(),
                  1);
    EXPECT_GE(Plays(SfxType::EngineOpen), 1u);
    const MaxLevelRewardPopupUIController* popup = MaxLevelRewardPopupUIController::_sharedInstance;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsPanelOn());
    EXPECT_NE(TextAt("MaxLevelRewardPopupUI/Popup/ScriptText").find("300"), std::string::npos);
    EXPECT_EQ(TextAt("MaxLevelRewardPopupUI/Popup/GetRewardButton/CoinText"), "x300");
    EXPECT_EQ(TextAt(Path("Gold/Text")), "300");
    // 300 coins: the not-enough-coins button, lower down.
    EXPECT_EQ(ScaleOf("GatchaButton"), 0);
    EXPECT_NEAR(ScaleOf("NotEnoughCoinImage"), 1, 1e-4);
    EXPECT_EQ(PositionOf("NotEnoughCoinImage").y, GatchaUIController::kLowerButtonPos.y);

    ASSERT_TRUE(_game.Click("MaxLevelRewardPopupUI/Popup/GetRewardButton"));
    StepFor(0.3f);
    EXPECT_FALSE(popup->IsPanelOn());
    EXPECT_EQ(Record()._coin, 300) << "the popup only announces";

    // The back key closes it too.
    MaxLevelRewardPopupUIController::_sharedInstance->SetOnUI(1, 2, 300);
    _game.Step();
    EXPECT_TRUE(popup->IsPanelOn());
    _game.PressBack();
    StepFor(0.3f);
    EXPECT_FALSE(popup->IsPanelOn());
    EXPECT_EQ(Record()._coin, 300);
}

TEST_F(GatchaUIControllerTest, AfterADrawTheDrawButtonNeedsAThousandCoins) {
    struct Case {
        int32_t coinAfter;
        bool isDrawButton;
    };
    for (const Case c : {Case{999, false}, Case{1000, true}}) {
        SCOPED_TRACE(c.coinAfter);
        Record()._coin = c.coinAfter + 1000;
        AimAt(RarityType::FUN);
        Draw();
        EXPECT_NEAR(ScaleOf("GatchaButton"), c.isDrawButton ? 1 : 0, 1e-4);
        EXPECT_NEAR(ScaleOf("NotEnoughCoinImage"), c.isDrawButton ? 0 : 1, 1e-4);
        EXPECT_EQ(PositionOf(c.isDrawButton ? "GatchaButton" : "NotEnoughCoinImage").y,
                  GatchaUIController::kLowerButtonPos.y);
        if (c.isDrawButton) {
            EXPECT_TRUE(IsActive("GatchaButton/OneMore"));
            EXPECT_FALSE(IsActive("GatchaButton/Normal"));
        }
    }
}

TEST_F(GatchaUIControllerTest, TheUseButtonPutsTheSkinOnTheBoardUnlessItIsInUse) {
    Record()._coin = 2000;
    AimAt(RarityType::FUN);  // tier 1, skin 0: the basic skin, in use
    Draw();
    EXPECT_EQ(_gatcha->GetSkinIndex(), 0);
    EXPECT_EQ(TextAt(Path("ApplyButton/Text")), TableText("Gacha_Use03"));
    EXPECT_FALSE(Object(Path("ApplyButton"))->GetComponent<Button>()->IsInteractable());

    AimAt(RarityType::EXITING);
    Resume({{0, 0, 1}, {1, 1, 1}, {2, 2, 2}});
    Draw();
    ASSERT_EQ(_gatcha->GetSkinIndex(), 2);
    EXPECT_EQ(TextAt(Path("ApplyButton/Text")), TableText("Gacha_Use01"));
    ASSERT_TRUE(_game.Click(Path("ApplyButton")));
    EXPECT_EQ(GameDataManager::GetSharedInstance().GetSelectedSkinIndex(1), 2);
    EXPECT_EQ(Tile(0, 0)->GetRide()->GetSkinIndex(), 2);
    EXPECT_EQ(Tile(1, 1)->GetRide()->GetSkinIndex(), 2);
    EXPECT_EQ(Tile(2, 2)->GetRide()->GetSkinIndex(), 0) << "another tier keeps its skin";
    EXPECT_EQ(TextAt(Path("ApplyButton/Text")), TableText("Gacha_Use02"));
    EXPECT_FALSE(Object(Path("ApplyButton"))->GetComponent<Button>()->IsInteractable());
}

TEST_F(GatchaUIControllerTest, TheCopyThatCompletesALevelShowsTheLevelUp) {
    Record()._coin = 1000;
    AimAt(RarityType::EXITING);
    Record()._skinLevelList[0][2] = 2;
    Record()._skinCurrentCountList[0][2] = 3;  // of 4
    ClickDraw();
    StepFor(1.6f);
    TapBox();
    StepFor(1.05f);
    EXPECT_NEAR(GaugeWidth(), 3 / 4.0f * 570, 0.01f);
    EXPECT_EQ(TextAt(Path("RideStats/CoinText")), "3%");
    StepFor(2.1f);
    EXPECT_TRUE(IsActive("RideStats/Image_LevelUP"));
    EXPECT_EQ(Record()._skinLevelList[0][2], 3);
    EXPECT_EQ(GaugeWidth(), 0);
    EXPECT_EQ(TextAt(Path("RideStats/Set/Gauge/CurrentCountText")), "0/4");
    EXPECT_EQ(Object(Path("RideStats/Set/Image_Star2"))->GetComponent<SpriteChangeController>()->GetSpriteIndex(), 1);
    EXPECT_EQ(Object(Path("RideStats/Set/Image_Star3"))->GetComponent<SpriteChangeController>()->GetSpriteIndex(), 0);
    EXPECT_EQ(TextAt(Path("RideStats/CoinPlus")), "+0.5%");
    EXPECT_EQ(TextAt(Path("RideStats/SkillPlus")), "+10");
    StepFor(1.0f);
    EXPECT_FALSE(_gatcha->IsDrawing());
}
// Counters at the top of their range stay there: a draw, a result (with its video) and a gift
// each add to a counter at its bound, and the saved record still loads whole (no signed
// overflow, nothing negative for the loader to refuse).
TEST_F(GatchaUIControllerTest, ARecordAtEveryCounterBoundSurvivesADrawAResultAndAPayout) {
    constexpr int32_t kTop = INT32_MAX;
    PlayerStatistics& record = Record();
    record._coin = kTop;
    record._gatchaCount = kTop;
    record._bestScore = kTop;
    record._skillPointRechargeItem = kTop;
    record._startItemCount = {0, 0, 0};
    // The draw lands on a level-5 EXITING skin: its max-level payout of 300 coins meets the bound.
    AimAt(RarityType::EXITING);
    record._skinLevelList[0][2] = 5;
    record._isFreeGatcha = true;
    _gatcha->RefreshUIState();
    Draw();
    EXPECT_EQ(record._gatchaCount, kTop);
    EXPECT_EQ(record._coin, kTop);

    // A result of a large population and its video.
    _game.GetAdService().SetRewardedVideoAvailable(true);
    _game.GetAdService().SetRewardedVideoShowScript(
        {FakeAdService::VideoEvent::Rewarded, FakeAdService::VideoEvent::Closed});
    ResultUIController* result = ResultUIController::_sharedInstance;
    ASSERT_NE(result, nullptr);
    result->SetOnResultUI(3000000);
    StepFor(2.1f);
    ASSERT_TRUE(_game.Click("ResultUI/Popup/BackgroundImage/ViewAdButton"));
    StepFor(2.0f);
    EXPECT_TRUE(result->GetIsAdReward());
    EXPECT_EQ(record._coin, kTop);
    EXPECT_EQ(record._bestScore, kTop);

    // The one-time gift of 30 energy drinks.
    record._isSpecialThirdGift = false;
    PlaySceneUIController::_sharedInstance->OnSpecialGiftButton();
    EXPECT_EQ(record._skillPointRechargeItem, kTop);

    const PlayerStatistics stored = Stored();
    EXPECT_FALSE(Preferences::GetSharedInstance().HasKey("GameData_Damaged"));
    EXPECT_EQ(stored._coin, kTop);
    EXPECT_EQ(stored._gatchaCount, kTop);
    EXPECT_EQ(stored._bestScore, kTop);
    EXPECT_EQ(stored._skillPointRechargeItem, kTop);
}
}  // namespace
