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
