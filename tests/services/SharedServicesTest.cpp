// The services reached class-wide: each is created on first use on a carrier named after it,
// survives a scene load, and a second sound manager placed later removes itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/GameDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "gameui/AndroidBackButtonManager.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "services/Statlark.h"
#include "tests/support/HeadlessGame.h"

namespace {
// get creates the service if there is none, while slot just reads the static pointer and can
// therefore report null. Both return Component*, so one list can hold services of different types.
struct Service {
    const char* name;
    std::function<Component*()> get;
    std::function<Component*()> slot;
};

// The name is also the expected name of the carrier object. The lambdas run when called, so
// building this list creates no service before a test has its HeadlessGame.
const Service kServiceList[] = {
    {"GameDataManager", [] { return &GameDataManager::GetSharedInstance(); },
     [] { return GameDataManager::_sharedInstance; }},
    {"LocalizationManager", [] { return &LocalizationManager::GetSharedInstance(); },
     [] { return LocalizationManager::_sharedInstance; }},
    {"AudioManager", [] { return &AudioManager::GetSharedInstance(); }, [] { return AudioManager::_sharedInstance; }},
    {"Statlark", [] { return &Statlark::GetSharedInstance(); }, [] { return Statlark::_sharedInstance; }},
    {"AndroidBackButtonManager", [] { return &AndroidBackButtonManager::GetSharedInstance(); },
     [] { return AndroidBackButtonManager::_sharedInstance; }},
};
}  // namespace

TEST(SharedServicesTest, EachIsCreatedOnceOnItsCarrierAndSurvivesASceneLoad) {
    HeadlessGame game;
    for (const Service& s : kServiceList) {
        SCOPED_TRACE(s.name);
        Component* first = s.get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetGameObject()->GetName(), s.name);
        EXPECT_EQ(first->GetGameObject()->GetScene(), Engine::GetSharedInstance().GetPersistentScene());
        EXPECT_EQ(s.get(), first) << "one instance";
        EXPECT_EQ(s.slot(), first);
    }
    ASSERT_TRUE(SceneManager::LoadScene("EngineDemo"));
    game.Step();
    for (const Service& s : kServiceList) {
        SCOPED_TRACE(s.name);
        Component* kept = s.slot();
        ASSERT_NE(kept, nullptr) << "kept across the load";
        EXPECT_EQ(s.get(), kept);
        GameObject::Destroy(kept->GetGameObject());
    }
    game.Step();
    for (const Service& s : kServiceList) EXPECT_EQ(s.slot(), nullptr) << s.name << " released when destroyed";
}

TEST(SharedServicesTest, ASecondSoundManagerRemovesItself) {
    HeadlessGame game;
    AudioManager& first = AudioManager::GetSharedInstance();
    EXPECT_NE(first.GetGameObject()->GetComponent<AudioSource>(), nullptr) << "its one-shot source";
    // Added directly, as a scene with its own manager would do, since GetSharedInstance would hand
    // back the first.
    GameObject* second = GameObject::Create("SceneAudio");
    second->AddComponent<AudioManager>();
    game.Step();
    EXPECT_EQ(AudioManager::_sharedInstance, &first);
    // The whole object must go, not just the component on it.
    EXPECT_EQ(GameObject::FindGlobal("SceneAudio"), nullptr);
    EXPECT_TRUE(game.GetLog().Contains("AudioManager already exists"));
}
