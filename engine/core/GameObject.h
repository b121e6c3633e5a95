#pragma once
// A scene object: name, tag, active flag, parent and ordered children, a transform (local
// position, scale and rotation about z; world values derived) and its components.
// Parents own their children; destruction is deferred to the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/Math.h"

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Creates an empty object under parent, or as a root of the active scene when parent is null.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Deep copy of a live object or template with the current state of all its components,
    // placed under parent (or as a root of the active scene). Awake/OnEnable run on the copy.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    // Removes the object at the end of the frame, with its sequences and tweens.
    static void Destroy(GameObject* object);
    // Keeps a root object (and its children) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Finds among the root objects of all loaded scenes by path "Root/Child/Grandchild".
    static GameObject* FindGlobal(std::string_view path);
    static GameObject* FindGlobalChecked(std::string_view path);  // logs when not found
    // Every object with the tag, in tree order, active or not.
    static std::vector<GameObject*> FindAllWithTag(std::string_view tag);

    // Finds below this object by path "Child/Grandchild" (inactive objects included); null if absent.
    GameObject* Find(std::string_view path) const;
    // Same, but logs `not found: "path" (relative to "Name")` when absent.
    GameObject* FindChecked(std::string_view path) const;
    // Loud lookup of an object: the binding error of RequireComponent when absent.
    GameObject* RequireObject(std::string_view path) const;
    std::string GetPath() const;  // "Root/Child/This"

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool IsActiveSelf() const { return _isActiveSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return _isDestroyRequested; }

    GameObject* GetParent() const { return _parent; }
    // Moves the object under a new parent (null: root of its scene). With worldPositionStays the
    // world position and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    size_t GetChildCount() const { return _children.size(); }
    GameObject* GetChild(size_t index) const { return _children[index].get(); }
    const std::vector<std::unique_ptr<GameObject>>& GetChildren() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Scene* GetScene() const;
    bool IsAncestorOf(const GameObject* other) const;
    // The object's place in drawing order among the objects of the loaded scenes (the active scene
    // first, then the kept one; parents before children, siblings in order), as of the last
    // RefreshHierarchyOrder. Refreshing walks the scenes only when the tree changed since.
    int GetHierarchyOrder() const { return _hierarchyOrder; }
    static void RefreshHierarchyOrder();
    // Any change of parents, sibling order or roots; draw lists re-sort on it.
    static void MarkHierarchyChanged() { ++_hierarchyVersion; }
    static uint64_t GetHierarchyVersion() { return _hierarchyVersion; }

    // Transform. World position, scale and rotation are cached until this object or an ancestor
    // moves or the object changes parent.
    Vec3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        if (p == _localPosition) return;
        _localPosition = p;
        MarkWorldDirty();
    }
    Vec3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        if (s == _localScale) return;
        _localScale = s;
        MarkWorldDirty();
    }
    float GetLocalRotation() const { return _localRotation; }  // degrees about z, counter-clockwise
    void SetLocalRotation(float degrees) {
        if (degrees == _localRotation) return;
        _localRotation = degrees;
        MarkWorldDirty();
    }
    Vec3 GetWorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec3 GetWorldScale() const;
    float GetWorldRotation() const;
    Vec3 TransformPoint(Vec3 local) const;         // local point -> world
    Vec3 InverseTransformPoint(Vec3 world) const;  // world point -> local

    // Components.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AttachComponent(std::make_unique<T>()));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        if constexpr (HasOwnKind<T>()) {
            for (auto& c : _components)
                if ((c->GetKinds() & T::kKind) && !c->_isDestroyed) return static_cast<T*>(c.get());
        } else {
            for (auto& c : _components)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_isDestroyed) return t;
        }
        return nullptr;
    }
    // T claimed a ComponentKind bit itself (a subclass of such a type did not).
    template <class T>
    static constexpr bool HasOwnKind() {
        if constexpr (requires { typename T::KindOwner; }) return std::is_same_v<typename T::KindOwner, T>;
        else return false;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_isDestroyed) out.push_back(t);
        for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // The component of the object at a path below this one; null when either is absent.
    template <class T>
    T* FindComponent(std::string_view path) const {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The loud form, for what a screen cannot work without: a missing object or component is
    // logged as an error naming the scene, the path from this object and the missing piece,
    // e.g. `binding: scene "GameScene": "Canvas/PopulationText" (below "PlayScreen") has no Text`.
    // An empty path means this object itself.
    template <class T>
    T* RequireComponent(std::string_view path = {}) const {
        GameObject* object = path.empty() ? const_cast<GameObject*>(this) : Find(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) ReportMissingBinding(path, object ? std::string_view(T::kTypeName) : std::string_view{});
        return component;
    }
    // Logs the binding error above; an empty typeName means the object itself is missing.
    void ReportMissingBinding(std::string_view path, std::string_view typeName) const;
    // The name of the scene this object lives in ("" for a loose tree or template).
    std::string GetSceneName() const;
    Component* GetComponentByName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return _components; }
    // Removes one component at the end of the frame.
    static void DestroyComponent(Component* component);

    // Engine bookkeeping.
    Scene* _scene = nullptr;                 // for root objects: the scene that holds them
    bool _isTemplate = false;                // prefab template: never awakened, never updated
    void DeliverActivation(bool nowActive);  // runs OnEnable/OnDisable down the tree
    void RemoveDestroyedComponents();
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    // In a loaded scene (not a template, not a loose tree).
    bool IsLive() const;
    // OnDisable/OnDestroy down the tree, sequences and tweens ended (before deletion).
    void RunDestroyCallbacks();
    // Deep copy not yet placed anywhere (scene loading, prefab instances).
    static std::unique_ptr<GameObject> CloneDetached(const GameObject* original);
    void MarkDestroyRequested();
    // Appends a child without lifecycle calls (building trees that are not live yet).
    void AdoptChild(std::unique_ptr<GameObject> child);

private:
    friend class Scene;
    friend class Engine;
    std::unique_ptr<GameObject> CloneTree(CloneMap& map) const;
    void NumberTree(int& next);
    // The subtree's cached world values are stale.
    void MarkWorldDirty();
    void RefreshWorld() const;

    static inline uint64_t _hierarchyVersion = 1;
    static inline uint64_t _orderedVersion = 0;
    int _hierarchyOrder = 0;

    std::string _name;
    std::string _tag;
    bool _isActiveSelf = true;
    bool _isDestroyRequested = false;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vec3 _localPosition{0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    float _localRotation = 0;
    mutable bool _isWorldDirty = true;
    mutable Vec3 _worldPosition;
    mutable Vec3 _worldScale{1, 1, 1};
    mutable float _worldRotation = 0;
};
