// Every scene and prefab loads headless, starts and runs a few frames without an error, so a
// broken path fails here and not on a player's phone: each error line is listed with the scene
// or prefab it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/RideManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TestAssets.h"

namespace {
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(TestAssets::GetRoot() + "/" + folder))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The error lines of a game, one per line, under the asset's name; empty when there are none.
std::string ErrorReport(HeadlessGame& game, const std::string& asset) {
    const std::vector<std::string> errors = game.GetLog().GetErrors();
    std::string report;
    for (const std::string& line : errors) report += "\n  " + line;
    // Reported here with the asset's name; the harness need not list them again.
    game.AllowError("");
    return report.empty() ? report : asset + ":" + report;
}

constexpr int kStartFrames = 3;  // Awake, Start and a few updates
}  // namespace

TEST(AssetsLoadTest, EverySceneStartsWithoutErrors) {
    std::vector<std::string> scenes = NamesIn("Scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        HeadlessGame game;
        ASSERT_TRUE(RideManager::Init()) << RideManager::GetSharedInstance().GetLoadError();
        ASSERT_TRUE(SceneManager::LoadScene(name)) << name;
        game.Step(kStartFrames);
        EXPECT_EQ(SceneManager::GetLastLoadErrorCount(), 0) << name;
        const std::string report = ErrorReport(game, "scene \"" + name + "\"");
        EXPECT_TRUE(report.empty()) << report;
    }
}

TEST(AssetsLoadTest, EveryPrefabInstantiatesAndStartsWithoutErrors) {
    std::vector<std::string> prefabs = NamesIn("Prefabs");
    ASSERT_FALSE(prefabs.empty());
    for (const std::string& name : prefabs) {
        HeadlessGame game;
        ASSERT_TRUE(RideManager::Init());
        GameObject* prefab = Resources::LoadPrefab("Prefabs/" + name);
        ASSERT_NE(prefab, nullptr) << name;
        GameObject::Instantiate(prefab);
        game.Step(kStartFrames);
        const std::string report = ErrorReport(game, "prefab \"" + name + "\"");
        EXPECT_TRUE(report.empty()) << report;
        Resources::ClearCache();
    }
}
