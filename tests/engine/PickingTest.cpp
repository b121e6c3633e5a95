// 2D picking: box and polygon colliders under transforms, and the drawing order of the hits.
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Physics2D.h"
#include "engine/render/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessGame.h"

namespace {

// Keeps the order and any repeats, so comparing the result checks the sequence of hits and also
// that no object is listed twice.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (GameObject* o : objects) names.push_back(o->GetName());
    return names;
}

class PickingTest : public ::testing::Test {
protected:
    // The position is local to the parent and the size is the box before any scale. The collider
    // is centred on the object unless a test sets an offset.
    GameObject* AddBox(const std::string& name, Vec3 position, Vec2 size, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->SetLocalPosition(position);
        object->AddComponent<BoxCollider2D>()->SetSize(size);
        return object;
    }

    HeadlessGame _game;
};

TEST_F(PickingTest, BoxFollowsPositionRotationAndScale) {
    GameObject* box = AddBox("Box", {2, 1, 0}, {2, 1});
    struct Case {
        Vec2 point;
        bool isHit;
    };
    const Case plain[] = {{{2, 1}, true}, {{2.99f, 1.49f}, true}, {{3.01f, 1}, false}, {{2, 1.51f}, false}};
    for (const Case& c : plain)
        EXPECT_EQ(!Physics2D::OverlapPointAll(c.point).empty(), c.isHit) << c.point.x << "," << c.point.y;

    box->SetLocalRotation(90);  // now 1 wide and 2 high
    const Case rotated[] = {{{2, 1.9f}, true}, {{2.9f, 1}, false}, {{2.45f, 1}, true}};
    for (const Case& c : rotated)
        EXPECT_EQ(!Physics2D::OverlapPointAll(c.point).empty(), c.isHit) << c.point.x << "," << c.point.y;

    box->SetLocalRotation(0);
    box->SetLocalScale({-2, 1, 1});  // a flip still covers the same area, twice as wide
    EXPECT_FALSE(Physics2D::OverlapPointAll({3.9f, 1}).empty());
    EXPECT_FALSE(Physics2D::OverlapPointAll({0.1f, 1}).empty());
    box->SetLocalScale({0, 1, 1});
    EXPECT_TRUE(Physics2D::OverlapPointAll({2, 1}).empty());

    // A child collider moves with its parent; an offset shifts the shape.
    box->SetLocalScale({1, 1, 1});
    GameObject* child = AddBox("Child", {0, 5, 0}, {1, 1}, box);
    child->GetComponent<BoxCollider2D>()->_offset = {1, 0};
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({3, 6})), (std::vector<std::string>{"Child"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({2, 6}).empty());
}

TEST_F(PickingTest, BoxWithoutSizeTakesTheSpriteSize) {
    Sprite wide("Test/Wide");
    // At 100 pixels per unit this is 3 x 1 units, reaching 1.5 to each side and 0.5 up and down.
    // So (1.4, 0.4) hits and (1.6, 0) misses.
    wide._sourceSize = {300, 100};
    GameObject* object = GameObject::Create("Sprite");
    object->AddComponent<SpriteRenderer>()->SetSprite(&wide);
    object->AddComponent<BoxCollider2D>();
    EXPECT_FALSE(Physics2D::OverlapPointAll({1.4f, 0.4f}).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({1.6f, 0}).empty());
}

TEST_F(PickingTest, PolygonUsesItsOutline) {
    _game.ExpectError("SCENE: [Prefabs/Tile.json]: \"points\"");
    // A diamond like a board tile: 2 wide, 1 high.
    GameObject* tile = GameObject::Create("Tile");
    tile->SetLocalPosition({0, 0, 0});
    auto* polygon = tile->AddComponent<PolygonCollider2D>();
    LoadContext ctx("Prefabs/Tile.json");
    polygon->Load(nlohmann::json::parse(R"({"points": [[-1, 0], [0, 0.5], [1, 0], [0, -0.5]]})"), ctx);
    EXPECT_EQ(ctx.GetErrorCount(), 0);
    struct Case {
        Vec2 point;
        bool isHit;
    };
    const Case cases[] = {{{0, 0}, true},        {{0.9f, 0}, true},       {{0.5f, 0.2f}, true},
                          {{0.6f, 0.3f}, false}, {{-0.9f, -0.1f}, false}, {{0, 0.6f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(!Physics2D::OverlapPointAll(c.point).empty(), c.isHit) << c.point.x << "," << c.point.y;

    // The flat form, and scale applies to the outline.
    polygon->Load(nlohmann::json::parse(R"({"points": [-1, 0, 0, 0.5, 1, 0, 0, -0.5]})"), ctx);
    tile->SetLocalScale({2, 2, 1});
    EXPECT_FALSE(Physics2D::OverlapPointAll({1.8f, 0}).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 1.1f}).empty());

    // Bad outlines are reported; fewer than three corners never hit.
    polygon->Load(nlohmann::json::parse(R"({"points": [1, 2, 3]})"), ctx);
    polygon->Load(nlohmann::json::parse(R"({"points": [[0, 0], [1, 1]]})"), ctx);
    EXPECT_EQ(ctx.GetErrorCount(), 2);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0.5f}).empty());
}

TEST_F(PickingTest, HitsComeInDrawingOrderFrontFirst) {
    Sprite picture("Test/Picture");
    auto addPicked = [&](const std::string& name, Vec3 position, int sortingOrder, GameObject* parent = nullptr) {
        GameObject* object = AddBox(name, position, {4, 4}, parent);
        auto* sr = object->AddComponent<SpriteRenderer>();
        sr->SetSprite(&picture);
        sr->SetSortingOrder(sortingOrder);
        return object;
    };
    addPicked("Back", {0, 0, 5}, 0);
    GameObject* tile = addPicked("Tile", {0, 0, 0}, 0);
    addPicked("Bubble", {0, 0, 0}, 3, tile);  // higher sorting order: in front
    addPicked("LaterSibling", {0, 0, 0}, 0);  // same order and z: later in the tree is in front
    addPicked("Near", {0, 0, -1}, 0);         // smaller z: in front
    AddBox("NoSprite", {0, 0, 0}, {4, 4});    // sorting order 0
    addPicked("Hidden", {0, 0, -9}, 9)->SetActive(false);
    addPicked("Disabled", {0, 0, -9}, 9)->GetComponent<BoxCollider2D>()->SetEnabled(false);
    GameObject* twice = addPicked("TwoColliders", {0, 0, 1}, 0);
    twice->AddComponent<BoxCollider2D>()->SetSize({1, 1});

    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})),
              (std::vector<std::string>{"Bubble", "Near", "NoSprite", "LaterSibling", "Tile", "TwoColliders", "Back"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->GetName(), "Bubble");
    EXPECT_EQ(Physics2D::OverlapPoint({10, 10}), nullptr);

    std::vector<GameObject*> reused{tile};
    Physics2D::OverlapPointAll({10, 10}, reused);
    EXPECT_TRUE(reused.empty());
}

}  // namespace
