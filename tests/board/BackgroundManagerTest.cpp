// The park of the game scene: the season look by date, the ground, Santa's alternating
// crossings and the gift's reward.
#include <gtest/gtest.h>

#include <string>

#include "board/BackgroundManager.h"
#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/PlaySceneManager.h"
#include "board/SpriteRendererChangeController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "tests/board/BoardRulesFixture.h"

namespace {
using boardrules::BoardRulesFixture;

void SetLocalDate(int year, int month, int day) {
    Clock::SetFixedLocalOffsetSeconds(0);
    Clock::SetFixedUtcTicks(DateTime::FromParts(year, month, day, 12, 0, 0, DateTime::Kind::Utc).GetTicks());
}

std::string SpriteOf(const char* path) {
    GameObject* object = GameObject::FindGlobal(path);
    auto* renderer = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    return renderer && renderer->GetSprite() ? renderer->GetSprite()->GetPath() : "(none)";
}

bool IsActive(const char* path) {
    GameObject* object = GameObject::FindGlobal(path);
    return object && object->IsActiveInHierarchy();
}

class BackgroundManagerTest : public BoardRulesFixture {
protected:
    BackgroundManager& Park() { return *BackgroundManager::_sharedInstance; }
    // A crossing played to its end: the gift is down and Santa has walked on.
    void Cross() {
        Park().PlaySantaAction();
        _game.StepSeconds(BackgroundManager::kSantaWalkTime + BackgroundManager::kSantaStopTime +
                          BackgroundManager::kGiftDropTime + 0.1f);
    }
};

TEST_F(BackgroundManagerTest, TheWinterLookRunsFromNovemberToJanuary) {
    struct Case {
        int year, month, day;
        int seasonIndex;
    };
    const Case cases[] = {{2026, 10, 31, 0}, {2026, 11, 30, 1}, {2026, 12, 1, 1}, {2027, 1, 31, 1}, {2027, 2, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        SetLocalDate(c.year, c.month, c.day);
        OpenGameScene();
        const std::string suffix = "_" + std::to_string(c.seasonIndex);
        EXPECT_EQ(Park().GetSeasonIndex(), c.seasonIndex);
        EXPECT_EQ(SpriteOf("Park/BackgroundCanvas/SkyImage"), "Sprites/Board/Sky" + suffix);
        EXPECT_EQ(SpriteOf("Park/Mountain"), "Sprites/Board/Mountain" + suffix);
        EXPECT_EQ(SpriteOf("Park/ParkAnchor/WallAnchor/Wall_m"), "Sprites/Board/Wall_m" + suffix);
        EXPECT_EQ(SpriteOf("Park/ParkAnchor/WallAnchor/LeftWallAnchor/Wall_l_2"), "Sprites/Board/Wall_l" + suffix);
        EXPECT_EQ(SpriteOf("Park/ParkAnchor/WallAnchor/RightWallAnchor/Wall_r_0"), "Sprites/Board/Wall_r" + suffix);
        EXPECT_EQ(SpriteOf("Park/ParkAnchor/GroundAnchor/Ground_0_0"), "Sprites/Board/Ground" + suffix);
        EXPECT_EQ(SpriteOf("Park/ParkAnchor/GroundAnchor/Ground_14_9"), "Sprites/Board/Ground" + suffix);
        const bool isWinter = c.seasonIndex == 1;
        EXPECT_EQ(IsActive("Park/SnowEnvironment"), isWinter);
        EXPECT_EQ(IsActive("Park/ParkAnchor/GroundAnchor/SnowAnchor"), isWinter);
        EXPECT_EQ(IsActive("Park/ParkAnchor/GroundAnchor/Flower_Animation"), !isWinter);
    }
}

TEST_F(BackgroundManagerTest, TheGroundIsADiamondOfFifteenByFifteenTilesFromTheTemplate) {
    GameObject* anchor = GameObject::FindGlobal("Park/ParkAnchor/GroundAnchor");
    ASSERT_NE(anchor, nullptr);
    int tiles = 0;
    for (const auto& child : anchor->GetChildren()) tiles += child->GetName().rfind("Ground_", 0) == 0;
    EXPECT_EQ(tiles, 15 * 15);
    const Vec3 first = anchor->Find("Ground_0_0")->GetLocalPosition();
    const Vec3 tile = anchor->Find("Ground_2_5")->GetLocalPosition();
    EXPECT_NEAR(tile.x, first.x + (5 - 2) * BackgroundManager::_tileWidth * 0.5f, 1e-4f);
    EXPECT_NEAR(tile.y, first.y - (5 + 2) * BackgroundManager::_tileHeight * 0.5f, 1e-4f);
    EXPECT_EQ(anchor->Find("GroundSprite"), nullptr) << "the template itself became Ground_0_0";
}

TEST_F(BackgroundManagerTest, CrossingsAlternateAndTheSecondPutsTheGiftMirrored) {
    GameObject* giftAnchor = GameObject::FindGlobal("Park/SantaAnchor/Anchor1");
    ASSERT_NE(giftAnchor, nullptr);
    EXPECT_FALSE(Park().IsGiftShown());
    EXPECT_TRUE(Park().IsLeft());
    Park().PlaySantaAction();
    _game.StepSeconds(BackgroundManager::kSantaWalkTime);
    EXPECT_FALSE(Park().IsGiftShown()) << "the gift comes after the walk and a 1 s stop";
    _game.StepSeconds(BackgroundManager::kSantaStopTime + 0.05f);
    EXPECT_TRUE(Park().IsGiftShown());
    EXPECT_EQ(giftAnchor->GetLocalScale().x, 1);
    _game.StepSeconds(BackgroundManager::kGiftDropTime);
    EXPECT_FALSE(Park().IsLeft());
    Park().OnGiftButton(0.1f);
    Cross();
    EXPECT_TRUE(Park().IsGiftShown());
    EXPECT_EQ(giftAnchor->GetLocalScale().x, -1);
    EXPECT_TRUE(Park().IsLeft());
}

TEST_F(BackgroundManagerTest, TheGiftPaysCoinsSevenTimesInTenAndOtherwiseAnEnergyCell) {
    struct Case {
        float randomValue;
        int coins;
        float energy;
    };
    const Case cases[] = {{0.0f, Constants::_specialPeopleCoinValue, 0},
                          {0.69f, Constants::_specialPeopleCoinValue, 0},
                          {0.7f, 0, static_cast<float>(Constants::_skillPointValue)},
                          {0.99f, 0, static_cast<float>(Constants::_skillPointValue)}};
    PlaySceneManager* manager = PlaySceneManager::_sharedInstance;
    ASSERT_NE(manager, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.randomValue);
        Cross();
        ASSERT_TRUE(Park().IsGiftShown());
        Record()._skillPoint = 0;
        const int32_t coins = Record()._coin;
        manager->CountMove();
        Park().OnGiftButton(c.randomValue);
        EXPECT_FALSE(Park().IsGiftShown());
        EXPECT_EQ(manager->GetSantaCoolTime(), manager->GetMoveCount() + PlaySceneManager::kSantaCoolTimeMoves)
            << "the pacing restarts";
        EXPECT_EQ(Record()._coin, coins + c.coins);
        EXPECT_EQ(Record()._skillPoint, 0) << "energy lands after 1 s";
        _game.StepSeconds(BackgroundManager::kGiftSkillPointDelay + 0.05f);
        EXPECT_EQ(Record()._skillPoint, c.energy);
        Park().OnGiftButton(0.1f);  // a second tap on the hidden gift pays nothing
        EXPECT_EQ(Record()._coin, coins + c.coins);
    }
}

TEST_F(BackgroundManagerTest, TheGiftButtonStandsOverTheGiftAndTakesTheTap) {
    Cross();
    GameObject* button = GameObject::FindGlobal("Park/SantaAnchor/Anchor1/SantaGiftBox/Canvas/GiftButton");
    ASSERT_NE(button, nullptr);
    const int32_t coins = Record()._coin;
    const float energy = Record()._skillPoint;
    // A tap where the gift is drawn reaches the button, not the swipe area below it.
    Vec2 canvasPoint;
    ASSERT_TRUE(EffectManager::GetCanvasPointOf(Park().GetGiftObject()->GetWorldPosition(), canvasPoint));
    EXPECT_EQ(UiEventSystem::Raycast(Canvas::CanvasToScreenPoint(canvasPoint)), button);
    _game.Tap(Canvas::CanvasToScreenPoint(canvasPoint));
    _game.StepSeconds(1.1f);
    EXPECT_FALSE(Park().IsGiftShown());
    EXPECT_TRUE(Record()._coin == coins + Constants::_specialPeopleCoinValue || Record()._skillPoint > energy);
}
}  // namespace

namespace {
TEST_F(BackgroundManagerTest, TheBoardSlidesSidewaysByTab) {
    struct Case {
        TabState tab;
        float x;
    };
    const Case cases[] = {{TabState::MyRide, 5}, {TabState::Gatcha, -5}, {TabState::Play, 0}, {TabState::Setting, -5}};
    GameObject* board = _board->GetGameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        _board->BackgroundMoveAnimation(c.tab);
        _game.StepSeconds(0.25f);
        EXPECT_NE(board->GetLocalPosition().x, c.x) << "it slides over 0.5 s";
        _game.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(board->GetLocalPosition().x, c.x);
    }
}
}  // namespace
