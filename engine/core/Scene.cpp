/*
 * Holds a scene's root objects and owns them through unique pointers. Adding, detaching,
 * reordering and destroying roots each call MarkHierarchyChanged. AddRoot places the object first
 * and activates it afterwards, so its callbacks already see it in the scene, while DestroyAll also
 * serves the destructor.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = AddRootSilently(std::move(object));
    if (raw->IsActiveSelf()) raw->DeliverActivation(true);
    return raw;
}

GameObject* Scene::AddRootSilently(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    GameObject::MarkHierarchyChanged();
    raw->_scene = this;
    _roots.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it) {
        if (it->get() == object) {
            GameObject::MarkHierarchyChanged();
            // Ownership is taken before the erase, which would otherwise destroy the object.
            auto owned = std::move(*it);
            _roots.erase(it);
            owned->_scene = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Scene::SetRootIndex(GameObject* object, int index) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == object; });
    if (it == _roots.end()) return;
    GameObject::MarkHierarchyChanged();
    auto owned = std::move(*it);
    _roots.erase(it);
    // Clamped after the removal, so the index counts the remaining roots: with A, B, C, moving A
    // to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, std::move(owned));
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : _roots)
        if (!r->IsDestroyed() && r->GetName() == name) return r.get();
    return nullptr;
}

void Scene::DestroyAll() {
    // Callbacks may create or destroy objects; take the roots out first.
    while (!_roots.empty()) {
        GameObject::MarkHierarchyChanged();
        std::vector<std::unique_ptr<GameObject>> roots = std::move(_roots);
        _roots.clear();
        // Everything is marked first, so a callback's Destroy of a dying object is a no-op.
        for (auto& r : roots) r->MarkDestroyRequested();
        // Each root is deactivated before its destroy callbacks run. The objects are freed only
        // after this loop, so a callback can still reach the other dying roots.
        for (auto& r : roots) {
            if (r->IsActiveInHierarchy()) r->DeliverActivation(false);
            r->RunDestroyCallbacks();
        }
        roots.clear();
    }
}
