#pragma once
// The game scene without its screens: only the board, the turn controller, the camera, the
// touch area and the result background, built and woken as a scene load does. An object path
// of that tree ("PlayBoard/PeopleAnchor", "Fx_Direction_ResultBackground") may be left out, for
// tests of what the board does without it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"

namespace boardscene {

constexpr const char* kSceneName = "BoardScene";

// Removes the object at `path` ("Root/Child/...") from a list of scene objects; false if absent.
inline bool RemoveObject(nlohmann::json& objects, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->value("name", "") != name) continue;
        if (slash == std::string::npos) {
            objects.erase(it);
            return true;
        }
        return it->contains("children") && RemoveObject((*it)["children"], path.substr(slash + 1));
    }
    return false;
}

inline void LoadBoardScene(const std::string& leftOut = {}) {
    static const std::set<std::string> kBoardRoots = {"Main Camera", "Fx_Direction_ResultBackground", "PlayBoard",
                                                      "PlaySceneManager", "TouchCanvas"};
    nlohmann::json doc;
    ASSERT_TRUE(Resources::LoadJson("Scenes/GameScene", doc));
    nlohmann::json& objects = doc["objects"];
    for (auto it = objects.begin(); it != objects.end();)
        it = kBoardRoots.count(it->value("name", "")) ? it + 1 : objects.erase(it);
    ASSERT_EQ(objects.size(), kBoardRoots.size());
    if (!leftOut.empty()) {
        ASSERT_TRUE(RemoveObject(objects, leftOut)) << leftOut;
    }
    LoadContext ctx(kSceneName);
    std::vector<std::unique_ptr<GameObject>> roots;
    ASSERT_TRUE(SceneLoader::BuildScene(doc, ctx, roots));
    ASSERT_EQ(ctx.GetErrorCount(), 0);
    Scene* scene = Engine::GetSharedInstance().ReplaceActiveScene(kSceneName);
    std::vector<GameObject*> placed;
    for (auto& root : roots) placed.push_back(scene->AddRootSilently(std::move(root)));
    for (GameObject* root : placed) root->DeliverActivation(true);
}

}  // namespace boardscene
