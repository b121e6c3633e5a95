#pragma once
// A loaded scene: its name and root objects. The engine keeps the active scene and one scene
// of objects kept across loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& GetRoots() const { return _roots; }
    // Adds a root; an active one is awakened and enabled at once.
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    // Adds a root without lifecycle calls (moving a live object between scenes).
    GameObject* AddRootSilently(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject* object);
    void SetRootIndex(GameObject* object, int index);
    GameObject* FindRoot(std::string_view name) const;
    // Destroys every root now, running OnDisable/OnDestroy.
    void DestroyAll();

private:
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};
