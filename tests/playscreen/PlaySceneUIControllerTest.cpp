// The HUD's item buttons are the ones the item table names, each following its own item.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/ItemType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "playscreen/PlaySceneUIController.h"
#include "tests/support/HeadlessGame.h"

namespace {

// The object at a path below root, created with the objects on its way when absent.
GameObject* MakePath(GameObject* root, const std::string& path) {
    GameObject* object = root;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        GameObject* child = object->Find(name);
        object = child ? child : GameObject::Create(name, object);
        start = end + 1;
    }
    return object;
}

TEST(PlaySceneUIControllerTest, EachItemButtonOfTheTableFollowsItsItem) {
    HeadlessGame game;
    GameObject* root = GameObject::Create("PlaySceneUI");
    for (const ItemInfo& item : kItemInfoList) MakePath(root, item._buttonPath)->AddComponent<Button>();
    auto* hud = root->AddComponent<PlaySceneUIController>();
    auto buttonOf = [root](const ItemInfo& item) { return root->FindComponent<Button>(item._buttonPath); };
    for (const ItemInfo& item : kItemInfoList) {
        SCOPED_TRACE(item._buttonPath);
        for (const ItemInfo& other : kItemInfoList) hud->SetOnOffItemButtonInteractable(other._type, true);
        hud->SetOnOffItemButtonInteractable(item._type, false);
        for (const ItemInfo& other : kItemInfoList)
            EXPECT_EQ(buttonOf(other)->IsInteractable(), other._type != item._type) << other._buttonPath;
    }
}

}  // namespace
