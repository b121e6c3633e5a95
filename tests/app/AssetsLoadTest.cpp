// Every scene and prefab loads headless without an error, so a broken path fails here and not
// on a player's phone.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/RideManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/core/SceneManager.h"
#include "tests/support/HeadlessGame.h"

namespace {
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(std::string(QUILLBY_DEFAULT_ASSETS) + "/" + folder))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(AssetsLoadTest, EverySceneLoadsWithoutErrors) {
    for (const std::string& name : NamesIn("Scenes")) {
        HeadlessGame game;
        ASSERT_TRUE(RideManager::Init()) << RideManager::GetSharedInstance().GetLoadError();
        ASSERT_TRUE(SceneManager::LoadScene(name)) << name;
        game.Step(3);
        EXPECT_EQ(SceneManager::GetLastLoadErrorCount(), 0) << name;
        EXPECT_TRUE(game.GetLog().GetErrors().empty())
            << name << ": " << (game.GetLog().GetErrors().empty() ? "" : game.GetLog().GetErrors().front());
    }
}

TEST(AssetsLoadTest, EveryPrefabLoadsAndInstantiates) {
    for (const std::string& name : NamesIn("Prefabs")) {
        HeadlessGame game;
        ASSERT_TRUE(RideManager::Init());
        GameObject* prefab = Resources::LoadPrefab("Prefabs/" + name);
        ASSERT_NE(prefab, nullptr) << name;
        GameObject::Instantiate(prefab);
        game.Step(3);
        EXPECT_TRUE(game.GetLog().GetErrors().empty())
            << name << ": " << (game.GetLog().GetErrors().empty() ? "" : game.GetLog().GetErrors().front());
        Resources::ClearCache();
    }
}
