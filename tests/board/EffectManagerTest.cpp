// The effect player is created on first use out of view and belongs to the scene that made it.
#include <gtest/gtest.h>

#include "board/EffectManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/HeadlessGame.h"

TEST(EffectManagerTest, ItsCarrierStandsOutOfViewAndGoesWithTheScene) {
    HeadlessGame game;
    ASSERT_TRUE(SceneManager::LoadScene("EngineDemo"));
    EffectManager& effects = EffectManager::GetSharedInstance();
    EXPECT_EQ(&EffectManager::GetSharedInstance(), &effects);
    const Vec3 at = effects.GetGameObject()->GetWorldPosition();
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, -5000);
    EXPECT_EQ(effects.GetGameObject()->GetName(), "EffectManager");
    ASSERT_TRUE(SceneManager::LoadScene("EngineDemo"));
    game.Step();
    EXPECT_EQ(EffectManager::_sharedInstance, nullptr) << "gone with its scene";
}

// --- Effects of a settled turn on the game scene ------------------------------------------------

#include <functional>

#include "board/PeopleController.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "tests/board/BoardRulesFixture.h"

namespace {
using boardrules::BoardRulesFixture;
using boardrules::PlacedRide;

class TurnEffectTest : public BoardRulesFixture {
protected:
    // 15 tier-1 rides (fee 100 % at level 1), one tile left free for the new ride.
    std::vector<PlacedRide> FullOfFeeRides() const {
        std::vector<PlacedRide> rides;
        for (int i = 0; i < boardrules::kSize; ++i)
            for (int j = 0; j < boardrules::kSize; ++j)
                if (i != 3 || j != 3) rides.push_back({i, j, 1});
        return rides;
    }
};

TEST_F(TurnEffectTest, CoinEffectsPastTwentyFiveWithinTheirTimeAreSkippedButEveryCoinIsPaid) {
    EffectManager& effects = EffectManager::GetSharedInstance();
    ASSERT_EQ(effects.GetIdleCoinEffectCount(), EffectManager::kCoinPoolSize);
    Record()._skinLevelList[0][0] = 1;
    Record()._isFeverMode = true;  // two coins a ride, the second effect 0.3 s later: 30 effects
    Resume(FullOfFeeRides());
    const int32_t coins = Record()._coin;
    _board->Respawn(1);
    EXPECT_EQ(Record()._coin, coins + 30) << "every coin paid at once, shown or not";
    _game.StepSeconds(0.5f);
    EXPECT_EQ(effects.GetIdleCoinEffectCount(), 0);
    EXPECT_EQ(effects.GetSkippedCoinEffectCount(), 5);
    // The first 15 come back 1.5 s after they started, the fever's second ones 0.3 s later.
    _game.StepSeconds(1.05f);
    EXPECT_EQ(effects.GetIdleCoinEffectCount(), 15);
    _game.StepSeconds(0.3f);
    EXPECT_EQ(effects.GetIdleCoinEffectCount(), EffectManager::kCoinPoolSize);
    effects.PlayCoinEffect({0, 0, 0}, 0);  // the pool serves again
    _game.Step();
    EXPECT_EQ(effects.GetIdleCoinEffectCount(), EffectManager::kCoinPoolSize - 1);
    EXPECT_EQ(effects.GetSkippedCoinEffectCount(), 5);
}

TEST_F(TurnEffectTest, TheTurnsEnergyEffectIsOneBurstAndNotRestartedWhilePlaying) {
    ParticleEmitter* sparks = _board->GetSkillPointGetEffect();
    ASSERT_NE(sparks, nullptr);
    EffectManager& effects = EffectManager::GetSharedInstance();
    Resume({{0, 0, 2}, {1, 1, 2}, {2, 2, 2}, {3, 2, 2}});
    sparks->Clear();
    _board->Respawn(1);
    const int burst = sparks->GetParticleCount();
    EXPECT_EQ(burst, sparks->_burst) << "four rides yield, one burst";
    ASSERT_TRUE(effects.IsTurnSkillPointEffectPlaying());
    const Vec2 startPoint = effects.GetTurnSkillPointEffect()->GetComponent<RectTransform>()->GetCanvasPosition();
    _game.Step();
    _board->Respawn(1);  // the next turn while both still play
    EXPECT_EQ(sparks->GetParticleCount(), burst);
    EXPECT_EQ(effects.GetTurnSkillPointEffect()->GetComponent<RectTransform>()->GetCanvasPosition().y, startPoint.y)
        << "the flying icon was not sent back to its start";
    // The sparks start below the board: the bottom tile's lowest point is above them.
    const Vec3 bottomTile = Tile(0, 0)->GetGameObject()->GetWorldPosition();
    EXPECT_LT(sparks->GetGameObject()->GetWorldPosition().y, bottomTile.y - PlayBoardController::_tileHeight * 0.5f);
    _game.StepSeconds(1.0f);
    EXPECT_FALSE(effects.IsTurnSkillPointEffectPlaying());
    EXPECT_EQ(sparks->GetParticleCount(), 0);
    _board->Respawn(1);  // ended: the next turn plays it again
    EXPECT_EQ(sparks->GetParticleCount(), burst);
    EXPECT_TRUE(effects.IsTurnSkillPointEffectPlaying());
}

TEST_F(TurnEffectTest, OneUseEffectsStandWhereAskedAndGoAfterTheirLife) {
    EffectManager& effects = EffectManager::GetSharedInstance();
    GameObject* uiParent = GameObject::FindGlobal("PlaySceneCanvas/PlaySceneUI");
    ASSERT_NE(uiParent, nullptr);
    GameObject* worldParent = _board->GetPeopleAnchor();
    struct Case {
        const char* name;
        std::function<void()> play;
        GameObject* parent;  // null: a scene root
        Vec3 at;             // world position (UI: ignored)
        float life;
    };
    const Vec3 ride{1, 2, 0};
    const Case cases[] = {
        {"Fx_UseItem_Hammer", [&] { effects.PlayHammerEffect(ride); }, nullptr, ride + EffectManager::kItemOffset, 2},
        {"Fx_UseItem_Cleaner", [&] { effects.PlayCleanerEffect(ride); }, nullptr, ride + EffectManager::kItemOffset, 2},
        {"Fx_UseItem_MagicStick", [&] { effects.PlayMagicStickEffect(ride); }, nullptr,
         ride + EffectManager::kItemOffset, 4},
        {"Fx_Get_Coin_From_SpecialTourist", [&] { effects.PlaySpecialPeopleEffect(worldParent, ride); }, worldParent,
         ride, 2},
        {"Get_Special_Box_PointEffect",
         [&] {
             effects.PlayCumulativeEffect(uiParent, Vec3{100, 200, 0});
         },
         uiParent,
         {},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto find = [&]() -> GameObject* { return c.parent ? c.parent->Find(c.name) : GameObject::FindGlobal(c.name); };
        c.play();
        GameObject* effect = find();
        ASSERT_NE(effect, nullptr);
        if (c.parent != uiParent) {
            EXPECT_NEAR(effect->GetWorldPosition().x, c.at.x, 1e-4f);
            EXPECT_NEAR(effect->GetWorldPosition().y, c.at.y, 1e-4f);
        }
        _game.StepSeconds(c.life - 0.1f);
        ASSERT_EQ(find(), effect);
        if (c.parent == uiParent) {
            const Vec2 at = effect->GetComponent<RectTransform>()->GetCanvasPosition();
            EXPECT_NEAR(at.x, 100, 0.5f);
            EXPECT_NEAR(at.y, 200, 0.5f);
        }
        _game.StepSeconds(0.2f);
        EXPECT_EQ(find(), nullptr);
    }
}

TEST_F(TurnEffectTest, AVisitorStandsBehindTheRideOnItsTileAndInFrontOfTheRowBehind) {
    Resume({{0, 1, 2}, {1, 1, 2}, {2, 1, 2}});
    PeopleController* people = PeopleController::CreatePeople(Tile(1, 1), PeopleType::Normal_Male);
    ASSERT_NE(people, nullptr);
    auto z = [](const GameObject* object) { return object->GetWorldPosition().z; };
    const float nearRide = z(Tile(0, 1)->GetRide()->GetGameObject());
    const float ownRide = z(Tile(1, 1)->GetRide()->GetGameObject());
    const float backRide = z(Tile(2, 1)->GetRide()->GetGameObject());
    const float visitor = z(people->GetGameObject());
    EXPECT_TRUE(ownRide < visitor && visitor < backRide && nearRide < visitor)
        << "a smaller z is drawn in front: behind the ride on its tile, before the row behind";
    // Arrived on the next tile, it stands the same way there.
    TileController* start = people->GetCurrentTile();
    for (int frame = 0; frame < 900 && people->GetCurrentTile() == start; ++frame) _game.Step();
    ASSERT_NE(people->GetCurrentTile(), start);
    EXPECT_NEAR(z(people->GetGameObject()) - z(people->GetCurrentTile()->GetGameObject()),
                PeopleController::kDepthBehindTile, 1e-4f);
}
}  // namespace
