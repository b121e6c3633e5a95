// The scene loader on documents that break a component's reader or nest deeper than any scene:
// the fault is reported with its object and component, and the rest of the scene still loads.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "tests/support/HeadlessGame.h"

namespace {
// Reads a list entry by index, as component readers do, without checking the index first.
struct IndexedReader : Component {
    QUILLBY_COMPONENT(IndexedReader)
public:
    void Load(const nlohmann::json& props, LoadContext&) override {
        std::vector<int> values = props.value("values", std::vector<int>{});
        _picked = values.at(props.value("index", 0));
    }
    int _picked = 0;
};
QUILLBY_REGISTER_COMPONENT(IndexedReader)

TEST(SceneLoaderTest, AReaderThatBreaksIsReportedAndTheSceneStillLoads) {
    HeadlessGame game;
    const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Broken", "components": [{"type": "IndexedReader", "values": [1, 2], "index": 7}]},
        {"name": "Fine", "components": [{"type": "IndexedReader", "values": [1, 2], "index": 1}]}
    ]})");
    LoadContext ctx("Scenes/Test.json");
    std::vector<std::unique_ptr<GameObject>> roots;
    ASSERT_TRUE(SceneLoader::BuildScene(doc, ctx, roots));
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(ctx.GetErrorCount(), 1);
    EXPECT_TRUE(game.GetLog().ContainsError(
        "SCENE: [Scenes/Test.json] object \"Broken\" component \"IndexedReader\": properties cannot be read"));
    EXPECT_EQ(roots[1]->GetComponent<IndexedReader>()->_picked, 2);
}

TEST(SceneLoaderTest, ObjectsNestedBeyondTheBoundAreRefused) {
    HeadlessGame game;
    nlohmann::json doc = {{"name", "Leaf"}};
    for (int depth = 0; depth < 200; ++depth) doc = {{"name", "Level"}, {"children", nlohmann::json::array({doc})}};
    LoadContext ctx("Prefabs/Deep.json");
    std::unique_ptr<GameObject> root = SceneLoader::BuildObject(doc, ctx);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ctx.GetErrorCount(), 1);
    EXPECT_TRUE(game.GetLog().ContainsError("objects nested deeper than 64 levels"));
}
}  // namespace
