// The collection browser: the carousel's cards and its snapping, the cards' values, the skin
// slots, choosing a skin for the board, the found counter and the new badges.
#include "board/RideController.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/util/Easing.h"
#include "tests/collection/RideInfoFixture.h"

using namespace rideinfotest;

namespace {
using RideInfoUIControllerTest = RideInfoFixture;

TEST_F(RideInfoUIControllerTest, EighteenCardsSpacedAlongTheContentStartingAtTheHighestFoundTier) {
    Record()._foundTier = 5;
    OpenScene();
    ASSERT_EQ(_info->GetRideItemCount(), kTierCount);
    const float x0 = Object(Card(0))->GetComponent<RectTransform>()->GetAnchoredPosition().x;
    for (int i = 0; i < kTierCount; ++i) {
        SCOPED_TRACE(i);
        GameObject* card = Object(Card(i));
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->GetComponent<RectTransform>()->GetAnchoredPosition().x,
                        x0 + 346.0f * static_cast<float>(i));
    }
    EXPECT_EQ(GameObject::FindGlobal(std::string(kTab) + "/" + Card(kTierCount)), nullptr);
    EXPECT_FLOAT_EQ(_info->GetContentX(), -1384);
    EXPECT_EQ(_info->GetSelectedTier(), 5);
    // The centred card stands on the anchor, grown; its neighbours at their normal size.
    const float anchorX =
        Object("Scroll View_Horizontal/Viewport/StartPosAnchor")->GetComponent<RectTransform>()->GetCanvasPosition().x;
    EXPECT_NEAR(Object(Card(4))->GetComponent<RectTransform>()->GetCanvasPosition().x, anchorX, 0.01f);
    EXPECT_FLOAT_EQ(Object(Card(4))->GetLocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(Object(Card(3))->GetLocalScale().x, 1);
}

TEST_F(RideInfoUIControllerTest, NameLineFoundCounterAndSlotsOfTheSelectedTier) {
    Record()._foundTier = 2;
    Own(2, 0, 1);
    Own(2, 1, 1);
    Record()._selectedSkinIndexList[1] = 1;
    OpenScene();
    // Tier 1 (3 skins) and tier 2 (8 skins) own 1 + 2 skins of 3 + 16 x 8 + 4.
    EXPECT_EQ(TextAt("FOUND/Text_Count"), ": 3 / 135");
    EXPECT_EQ(TextAt("NameText"), "Tier 2: " + TableText("Ride_Name_T02_S1"));

    // Tier 1: three slots open, five closed.
    _info->GatchaNewNotiRefresh(2);
    _info->SetSkinInfo(1, false);
    for (int k = 0; k < RideInfoUIController::kSkinSlotCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(IsShown(Slot(k) + "/Opened"), k < 3);
        EXPECT_EQ(IsShown(Slot(k) + "/Closed"), k >= 3);
        EXPECT_EQ(Object(Slot(k))->GetComponent<Button>()->IsInteractable(), k < 3);
    }
}

TEST_F(RideInfoUIControllerTest, AnUnfoundTierShowsASilhouetteTheLockedPartAndTheUndiscoveredName) {
    Record()._foundTier = 7;  // tier 7's first skin is not owned: no copy was ever granted here
    OpenScene();
    const std::string card = Card(6);
    EXPECT_TRUE(IsShown(card + "/Opened/LockedAnchor"));
    EXPECT_FALSE(IsShown(card + "/Opened/UnlockedAnchor"));
    EXPECT_EQ(Object(card + "/Opened/Ride")->GetComponent<Image>()->GetColor(), RideInfoUIController::kSilhouette);
    EXPECT_EQ(TextAt(card + "/Opened/UnlockedAnchor/CoinText"), "0%");
    EXPECT_EQ(TextAt(card + "/Opened/UnlockedAnchor/SkillText"), "0");
    EXPECT_EQ(TextAt("NameText"), "Tier 7: " + TableText("RIde_Text01"));
}

TEST_F(RideInfoUIControllerTest, CardsShowLevelsCopiesFeesAndYields) {
    struct Case {
        const char* name;
        int level, copies;
        std::string coin, skill, gauge;
        bool isMax;
        float barWidth;
        int litStars;
    };
    const Case cases[] = {
        {"level 1, 1 of 2 copies", 1, 1, "2.5%", "341", "1/2", false, 115, 1},
        {"level 2, 1 of 4 copies", 2, 1, "20%", "342", "1/4", false, 57.5f, 2},
        {"level 2, no copy: the bar keeps its least width", 2, 0, "20%", "342", "0/4", false, 26, 2},
        {"level 5: MAX, an empty bar, five stars", 5, 0, "50%", "345", "", true, 0, 5},
    };
    Record()._foundTier = 1;
    OpenScene();
    RideItemUIController* slot = _info->GetSkinItem(4);
    ASSERT_NE(slot, nullptr);
    const std::string path = Slot(4) + "/Opened/UnlockedAnchor/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(3, 4, c.level, c.copies);
        slot->SetItemUI(3, 4, false, true);
        EXPECT_TRUE(IsShown(path.substr(0, path.size() - 1)));
        EXPECT_EQ(TextAt(path + "CoinText"), c.coin);
        EXPECT_EQ(TextAt(path + "SkillText"), c.skill);
        EXPECT_EQ(IsShown(path + "Gauge/Max"), c.isMax);
        if (!c.isMax) {
            EXPECT_EQ(TextAt(path + "Gauge/Text"), c.gauge);
        }
        auto* bar = Object(path + "Gauge/Image_Bar")->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(bar->GetSizeDelta().x, c.barWidth);
        EXPECT_EQ(bar->GetAnchoredPosition(), (Vec2{-115, -239}));
        for (int i = 0; i < 5; ++i) {
            Image* star = Object(path + "Star/Star" + std::to_string(i))->GetComponent<Image>();
            EXPECT_EQ(star->GetSprite() == Sprite::Get("Sprites/UI/Star_Lit"), i < c.litStars) << i;
        }
        EXPECT_TRUE(IsShown(Slot(4) + "/Opened/Badege_New"));
        EXPECT_FALSE(IsShown(Slot(4) + "/Opened/Badge_New_Noti"));
    }
}

TEST_F(RideInfoUIControllerTest, FeesRoundHalfToEvenInHundredthsOfAPercent) {
    EXPECT_EQ(RideItemUIController::FormatFee(0.025f), "2.5%");
    EXPECT_EQ(RideItemUIController::FormatFee(0.5f), "50%");
    EXPECT_EQ(RideItemUIController::FormatFee(0), "0%");
    EXPECT_EQ(RideItemUIController::FormatFee(0.123456f), "12.35%");
    EXPECT_EQ(RideItemUIController::FormatFee(0.00125f), "0.12%");  // 12.5 hundredths: to the even 12
}

TEST_F(RideInfoUIControllerTest, ChoosingAnOwnedSkinDressesTheTiersRidesOnTheBoard) {
    Record()._foundTier = 3;
    Own(3, 0, 1);
    Own(3, 2, 1);
    OpenScene();
    _board->LayOutRides({3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0});
    ASSERT_EQ(_info->GetSelectedTier(), 3);

    // Skin 5 is not owned: nothing changes, no cue.
    EXPECT_TRUE(_game.Click(std::string(kTab) + "/" + Slot(5)));
    EXPECT_EQ(Plays(SfxType::SkinSet), 0u);
    EXPECT_EQ(GameDataManager::GetSharedInstance().GetSelectedSkinIndex(3), 0);

    // Tapped where the player sees it.
    _game.Tap(Screen(Object(Slot(2))->GetComponent<RectTransform>()->GetCanvasPosition()));
    EXPECT_EQ(Plays(SfxType::SkinSet), 1u);
    EXPECT_EQ(GameDataManager::GetSharedInstance().GetSelectedSkinIndex(3), 2);
    for (RideController* ride : _board->GetLendRideList())
        EXPECT_EQ(ride->GetSkinIndex(), ride->GetTier() == 3 ? 2 : 0) << "tier " << ride->GetTier();
    EXPECT_EQ(TextAt("NameText"), "Tier 3: " + TableText("Ride_Name_T03_S2"));
    // The marker stands on slot 2, the tier card shows the chosen skin's picture.
    const Vec2 marker = Object("Bg_Lower/Image_Selected")->GetComponent<RectTransform>()->GetCanvasPosition();
    const Vec2 slot = Object(Slot(2))->GetComponent<RectTransform>()->GetCanvasPosition();
    EXPECT_NEAR(marker.x, slot.x, 0.01f);
    EXPECT_NEAR(marker.y, slot.y, 0.01f);
    EXPECT_EQ(Object(Card(2) + "/Opened/Ride")->GetComponent<Image>()->GetSprite(),
              RideManager::GetSharedInstance().GetRideSprite(3, 2));
}

TEST_F(RideInfoUIControllerTest, CenteredTierIsTheNearestRestWithTiesToTheLowerTier) {
    OpenScene();
    struct Case {
        float x;
        int tier;
    };
    for (const Case& c : {Case{100, 1}, Case{0, 1}, Case{-173, 1}, Case{-173.5f, 2}, Case{-346, 2}, Case{-519, 2},
                          Case{-5882, 18}, Case{-9000, 18}}) {
        EXPECT_EQ(_info->GetCenteredTier(c.x), c.tier) << c.x;
    }
    // The snap slides on the named curve: half way at half time, an eighth at a quarter.
    const EaseFunction slide = Easing::Get("easeInOutQuad");
    EXPECT_FLOAT_EQ(-346 * slide(0.5f), -173);
    EXPECT_FLOAT_EQ(-346 * slide(1), -346);
    EXPECT_FLOAT_EQ(-346 * slide(0.25f), -43.25f);
}

TEST_F(RideInfoUIControllerTest, SeveralFlingsUnderWaySettleOnceOnARestPosition) {
    Record()._foundTier = 9;
    OpenScene();
    ScrollView* scroll = _info->GetScrollRect();
    // A fling to the left, then while it still glides a second one, then a short push back.
    Fling(-700, 4);
    _game.Step(3);
    EXPECT_TRUE(_info->IsSettling() || scroll->GetVelocity().x != 0);
    Fling(-500, 3);
    _game.Step(2);
    Fling(200, 5);
    ASSERT_TRUE(_game.StepUntil([&] { return !_info->IsSettling() && scroll->GetVelocity().x == 0; }, 1200));
    _game.Step(10);
    const int tier = _info->GetSelectedTier();
    EXPECT_GT(tier, 9);
    EXPECT_FLOAT_EQ(_info->GetContentX(), RideInfoUIController::GetRestPosition(tier));
    EXPECT_FLOAT_EQ(Object(Card(tier - 1))->GetLocalScale().x, 1.2f);
    EXPECT_EQ(TextAt("NameText"), "Tier " + std::to_string(tier) + ": " + TableText("RIde_Text01"));
    EXPECT_GE(Plays(SfxType::SkinSwipe), 2u);  // tiers passing the centre, and the settling
}

TEST_F(RideInfoUIControllerTest, ATapGlidesToTheTappedCard) {
    Record()._foundTier = 4;
    OpenScene();
    const Vec2 point = CarouselPoint(346);  // the next card to the right
    _game.Tap(Screen(point));
    ASSERT_TRUE(_game.StepUntil([&] { return !_info->IsSettling(); }, 300));
    EXPECT_EQ(_info->GetSelectedTier(), 5);
    EXPECT_FLOAT_EQ(_info->GetContentX(), -1384);
}

TEST_F(RideInfoUIControllerTest, SettlingOnATierClearsItsNewBadgesAndLooksAtOthersDoNot) {
    Record()._foundTier = 3;
    Own(2, 1, 1);
    Own(3, 3, 1);
    MarkNew(2, 0);
    MarkNew(2, 1);
    MarkNew(3, 3);
    OpenScene();
    GameDataManager& data = GameDataManager::GetSharedInstance();
    EXPECT_TRUE(IsShown(Card(1) + "/Opened/Badge_New_Noti"));
    EXPECT_TRUE(IsShown(Card(2) + "/Opened/Badge_New_Noti"));
    // Shown at the start on tier 3, but not settled there: its badge stays.
    EXPECT_TRUE(data.GetIsNewSkin(3, 3));
    EXPECT_TRUE(IsShown(Slot(3) + "/Opened/Badege_New"));

    _game.Tap(Screen(CarouselPoint(-346)));  // tier 2
    ASSERT_TRUE(_game.StepUntil([&] { return !_info->IsSettling(); }, 300));
    ASSERT_EQ(_info->GetSelectedTier(), 2);
    EXPECT_FALSE(data.GetIsNewSkin(2, 0));
    EXPECT_FALSE(data.GetIsNewSkin(2, 1));
    EXPECT_TRUE(data.GetIsNewSkin(3, 3));
    EXPECT_FALSE(IsShown(Card(1) + "/Opened/Badge_New_Noti"));
    EXPECT_TRUE(IsShown(Card(2) + "/Opened/Badge_New_Noti"));
    // The slots were drawn on arrival, still showing which skins were new; the next drawing
    // shows them seen.
    EXPECT_TRUE(IsShown(Slot(1) + "/Opened/Badege_New"));
    _info->GatchaNewNotiRefresh(2);
    EXPECT_FALSE(IsShown(Slot(1) + "/Opened/Badege_New"));

    _game.Tap(Screen(CarouselPoint(346)));  // back to tier 3: the last new skins go
    ASSERT_TRUE(_game.StepUntil([&] { return !_info->IsSettling(); }, 300));
    ASSERT_EQ(_info->GetSelectedTier(), 3);
    EXPECT_FALSE(data.GetIsNewSkin(3, 3));
    EXPECT_FALSE(IsShown(Card(2) + "/Opened/Badge_New_Noti"));
}

TEST_F(RideInfoUIControllerTest, ALotteryCopyRedrawsTheSelectedTiersSlotsAndName) {
    Record()._foundTier = 2;
    Own(2, 0, 1);
    OpenScene();
    Own(2, 3, 1, 1);
    MarkNew(2, 3);
    Record()._selectedSkinIndexList[1] = 3;
    _info->GatchaNewNotiRefresh(2);
    EXPECT_TRUE(IsShown(Slot(3) + "/Opened/UnlockedAnchor"));
    EXPECT_TRUE(IsShown(Slot(3) + "/Opened/Badege_New"));
    EXPECT_TRUE(IsShown(Card(1) + "/Opened/Badge_New_Noti"));
    EXPECT_EQ(TextAt("NameText"), "Tier 2: " + TableText("Ride_Name_T02_S3"));
    EXPECT_EQ(TextAt("FOUND/Text_Count"), ": 3 / 135");
}
}  // namespace
