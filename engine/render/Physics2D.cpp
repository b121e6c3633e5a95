#include "engine/render/Physics2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Collider2D.h"
#include "engine/render/RenderSystem.h"

namespace {
struct Hit {
    DrawOrder _order;
    GameObject* _object;
};

void Collect(GameObject* object, Vec2 world, int& treeIndex, std::vector<Hit>& hits) {
    if (!object->IsActiveSelf() || object->IsDestroyed() || object->_isTemplate) return;
    int index = treeIndex++;
    for (auto& component : object->GetComponents()) {
        if (component->_isDestroyed || !component->IsEnabled()) continue;
        auto* collider = dynamic_cast<Collider2D*>(component.get());
        if (collider && collider->OverlapPoint(world)) {
            hits.push_back({RenderSystem::GetDrawOrder(object, index), object});
            break;
        }
    }
    for (auto& child : object->GetChildren()) Collect(child.get(), world, treeIndex, hits);
}
}  // namespace

void Physics2D::OverlapPointAll(Vec2 world, std::vector<GameObject*>& out) {
    out.clear();
    std::vector<Hit> hits;
    int treeIndex = 0;
    Engine& engine = Engine::GetSharedInstance();
    for (Scene* scene : {engine.GetActiveScene(), engine.GetPersistentScene()}) {
        if (!scene) continue;
        for (auto& root : scene->GetRoots()) Collect(root.get(), world, treeIndex, hits);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return b._order < a._order; });
    for (const Hit& hit : hits) out.push_back(hit._object);
}

std::vector<GameObject*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<GameObject*> out;
    OverlapPointAll(world, out);
    return out;
}

GameObject* Physics2D::OverlapPoint(Vec2 world) {
    std::vector<GameObject*> out;
    OverlapPointAll(world, out);
    return out.empty() ? nullptr : out.front();
}
