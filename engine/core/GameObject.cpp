#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "engine/util/Log.h"

namespace {
// Splits "a/b/c" into the head "a" and the remainder "b/c". After the last segment the remainder
// is empty, which the callers take as having reached the target; "a/" therefore behaves like "a".
std::string_view NextSegment(std::string_view& path) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return head;
}

// Turns the point about the z axis: (1, 0) by 90 degrees becomes (0, 1). Zero degrees returns the
// input unchanged, without rounding.
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

void CollectTagged(GameObject* o, std::string_view tag, std::vector<GameObject*>& out) {
    if (o->CompareTag(tag)) out.push_back(o);
    for (auto& c : o->GetChildren()) CollectTagged(c.get(), tag, out);
}
}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first so that a component's destructor never sees a half-destroyed parent.
    _children.clear();
    _components.clear();
}

// Liveness is decided at the root alone, so a subtree becomes live or stops being live just by
// being moved.
static bool IsLiveTree(const GameObject* o) {
    while (o->GetParent()) o = o->GetParent();
    return o->_scene != nullptr && !o->_isTemplate;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    MarkHierarchyChanged();
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    if (parent) {
        object->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        Engine::GetSharedInstance().GetActiveScene()->AddRoot(std::move(object));
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::CloneTree(CloneMap& map) const {
    auto copy = std::make_unique<GameObject>(_name);
    // Recorded for the remapping pass, which needs to find the copy of each original.
    map[this] = copy.get();
    copy->_tag = _tag;
    copy->_isActiveSelf = _isActiveSelf;
    copy->_localPosition = _localPosition;
    copy->_localScale = _localScale;
    copy->_localRotation = _localRotation;
    for (auto& c : _components) {
        if (c->_isDestroyed) continue;
        // Component's copy constructor carries over the kinds and the enabled flag but not the
        // lifecycle flags, so the copy gets its own Awake and Start.
        auto cc = c->Clone();
        cc->_gameObject = copy.get();
        copy->_components.push_back(std::move(cc));
    }
    for (auto& child : _children) {
        if (child->_isDestroyRequested) continue;
        auto cc = child->CloneTree(map);
        cc->_parent = copy.get();
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

static void RemapTree(GameObject* o, const CloneMap& map) {
    for (auto& c : o->GetComponents()) c->RemapReferences(map);
    for (auto& child : o->GetChildren()) RemapTree(child.get(), map);
}

std::unique_ptr<GameObject> GameObject::CloneDetached(const GameObject* original) {
    CloneMap map;
    auto copy = original->CloneTree(map);
    // This has to be a second pass: a component may refer to an object further on in the tree,
    // whose copy does not exist until the whole tree is cloned.
    RemapTree(copy.get(), map);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) {
        Log::Error("Instantiate: original is null");
        return nullptr;
    }
    auto copy = CloneDetached(original);
    GameObject* raw = copy.get();
    MarkHierarchyChanged();
    if (parent) {
        copy->_parent = parent;
        parent->_children.push_back(std::move(copy));
        if (IsLiveTree(raw) && raw->IsActiveInHierarchy()) raw->DeliverActivation(true);
    } else {
        Engine::GetSharedInstance().GetActiveScene()->AddRoot(std::move(copy));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->_isDestroyRequested) return;
    object->MarkDestroyRequested();
    Engine::GetSharedInstance().QueueDestroy(object);
}

void GameObject::MarkDestroyRequested() {
    // Marking the descendants hides them from Find at once and makes a later Destroy on one of
    // them return early, since the queued ancestor takes them along.
    _isDestroyRequested = true;
    for (auto& c : _children) c->MarkDestroyRequested();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->_parent) object = object->_parent;
    Scene* persistent = Engine::GetSharedInstance().GetPersistentScene();
    if (object->_scene == persistent || !object->_scene) return;
    auto owned = object->_scene->DetachRoot(object);
    if (owned) persistent->AddRootSilently(std::move(owned));
}

GameObject* GameObject::FindGlobal(std::string_view path) {
    std::string_view rest = path;
    std::string_view head = NextSegment(rest);
    for (Scene* scene :
         {Engine::GetSharedInstance().GetActiveScene(), Engine::GetSharedInstance().GetPersistentScene()}) {
        for (auto& root : scene->GetRoots()) {
            if (root->_isDestroyRequested || root->_name != head) continue;
            if (rest.empty()) return root.get();
            if (auto* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindGlobalChecked(std::string_view path) {
    GameObject* found = FindGlobal(path);
    if (!found) Log::Error("not found: \"" + std::string(path) + "\"");
    return found;
}

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* scene :
         {Engine::GetSharedInstance().GetActiveScene(), Engine::GetSharedInstance().GetPersistentScene()})
        for (auto& root : scene->GetRoots()) CollectTagged(root.get(), tag, out);
    return out;
}

// Matches names from the children downwards, never this object itself. Given "Panel/Title", it
// looks for a child "Panel" and searches for "Title" below it.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    std::string_view rest = path;
    std::string_view head = NextSegment(rest);
    for (auto& c : _children) {
        if (c->_isDestroyRequested || c->_name != head) continue;
        if (rest.empty()) return c.get();
        // A later segment may only exist below a later sibling of the same name.
        if (auto* deeper = c->Find(rest)) return deeper;
    }
    return nullptr;
}

GameObject* GameObject::FindChecked(std::string_view path) const {
    GameObject* found = Find(path);
    if (!found) Log::Error("not found: \"" + std::string(path) + "\" (relative to \"" + _name + "\")");
    return found;
}

GameObject* GameObject::RequireObject(std::string_view path) const {
    GameObject* found = Find(path);
    if (!found) ReportMissingBinding(path, {});
    return found;
}

std::string GameObject::GetSceneName() const {
    Scene* scene = GetScene();
    return scene ? scene->GetName() : std::string();
}

void GameObject::ReportMissingBinding(std::string_view path, std::string_view typeName) const {
    std::string line =
        "binding: scene \"" + GetSceneName() + "\": \"" + std::string(path) + "\" (below \"" + GetPath() + "\") ";
    line += typeName.empty() ? "not found" : "has no " + std::string(typeName);
    Log::Error(line);
}

std::string GameObject::GetPath() const {
    if (!_parent) return _name;
    return _parent->GetPath() + "/" + _name;
}

bool GameObject::IsActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_isActiveSelf) return false;
    return true;
}

bool GameObject::IsLive() const { return IsLiveTree(this); }

void GameObject::SetActive(bool active) {
    if (_isActiveSelf == active) return;
    bool parentActive = !_parent || _parent->IsActiveInHierarchy();
    _isActiveSelf = active;
    // Below an inactive parent only the flag changes; the callbacks follow when the parent is
    // activated and reaches this child.
    if (parentActive && IsLive()) DeliverActivation(active);
}

void GameObject::DeliverActivation(bool nowActive) {
    if (nowActive) {
        if (!IsActiveInHierarchy() || _isTemplate) return;
        // Index loops: callbacks may add components or children.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_isDestroyed) continue;
            if (!c->_isAwake) {
                // Set before the call so that a nested activation from inside Awake cannot awaken
                // the component twice.
                c->_isAwake = true;
                c->Awake();
                if (!IsActiveInHierarchy()) return;  // Awake switched us off again
            }
            if (c->IsEnabled() && !c->_isEnabledCalled) {
                c->DeliverEnable();
                if (!IsActiveInHierarchy()) return;
            }
        }
        for (size_t i = 0; i < _children.size(); ++i) {
            GameObject* child = _children[i].get();
            if (child->_isActiveSelf) child->DeliverActivation(true);
        }
    } else {
        // Deactivation runs the other way round, children before the object's own components. It
        // visits inactive children too, where _isEnabledCalled prevents an unmatched OnDisable.
        for (size_t i = 0; i < _children.size(); ++i) _children[i]->DeliverActivation(false);
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_isEnabledCalled) c->DeliverDisable();
            SequenceScheduler::StopAll(c);
        }
        Tween::KillAll(this);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent && (parent || _scene)) return;
    if (parent && (parent == this || IsAncestorOf(parent))) {
        Log::Error("SetParent: \"" + GetPath() + "\" cannot move below itself");
        return;
    }
    Vec3 worldPos = GetWorldPosition();
    Vec3 worldScale = GetWorldScale();
    float worldRot = GetWorldRotation();
    bool wasLiveActive = IsLive() && IsActiveInHierarchy();

    std::unique_ptr<GameObject> self;
    MarkHierarchyChanged();
    if (_parent) {
        self = _parent->DetachChild(this);
    } else if (_scene) {
        self = _scene->DetachRoot(this);
    } else {
        Log::Error("SetParent: \"" + _name + "\" is not owned by a scene or parent");
        return;
    }
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        Engine::GetSharedInstance().GetActiveScene()->AddRootSilently(std::move(self));
    }
    if (worldPositionStays) {
        SetWorldPosition(worldPos);
        Vec3 ps = _parent ? _parent->GetWorldScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        _localRotation = worldRot - (_parent ? _parent->GetWorldRotation() : 0.0f);
    }
    MarkWorldDirty();
    bool nowLiveActive = IsLive() && IsActiveInHierarchy();
    if (wasLiveActive != nowLiveActive) DeliverActivation(nowLiveActive);
}

// Hands ownership to the caller, who must store the pointer or the child is deleted. Returns null
// if the object is not a direct child.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == child) {
            MarkHierarchyChanged();
            auto owned = std::move(*it);
            _children.erase(it);
            owned->_parent = nullptr;
            owned->MarkWorldDirty();
            return owned;
        }
    }
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    // A loose object has no sibling list; its own children stand in, the search finds nothing and
    // the result is 0.
    const auto& list = _parent ? _parent->_children : (_scene ? _scene->GetRoots() : _children);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent) {
        if (_scene) _scene->SetRootIndex(this, index);
        return;
    }
    auto& list = _parent->_children;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) return;
    MarkHierarchyChanged();
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the position after removal: in A B C D, moving A to 2 leaves B C D and then
    // gives B C A D.
    list.insert(list.begin() + index, std::move(owned));
}

// For a child, the clamp in SetSiblingIndex turns this large number into the last position.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return o->_scene;
}

// An object is not its own ancestor, which is why SetParent tests that case separately. Null gives
// false.
bool GameObject::IsAncestorOf(const GameObject* other) const {
    for (const GameObject* o = other ? other->_parent : nullptr; o; o = o->_parent)
        if (o == this) return true;
    return false;
}

// Applies scale, rotation and position, then the parent's transform. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 GameObject::TransformPoint(Vec3 local) const {
    Vec3 p{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
    p = Rotate(p, _localRotation);
    p = p + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    // The steps of TransformPoint are undone in reverse, so the outermost parent comes first.
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Rotate(p - _localPosition, -_localRotation);
    // A zero scale cannot be inverted; that axis yields 0 instead of infinity.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

void GameObject::MarkWorldDirty() {
    // Every descendant is marked: a child may have been refreshed while its parent was stale.
    _isWorldDirty = true;
    for (auto& child : _children) child->MarkWorldDirty();
}

void GameObject::RefreshWorld() const {
    if (!_isWorldDirty) return;
    _isWorldDirty = false;
    // The parent chain is read through local values rather than the ancestors' caches, so a stale
    // parent does not matter here.
    _worldPosition = _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
    Vec3 s = _localScale;
    float r = _localRotation;
    for (const GameObject* o = _parent; o; o = o->_parent) {
        s = {s.x * o->_localScale.x, s.y * o->_localScale.y, s.z * o->_localScale.z};
        // Angles are summed without wrapping: 300 and 100 give 400.
        r += o->_localRotation;
    }
    _worldScale = s;
    _worldRotation = r;
}

Vec3 GameObject::GetWorldPosition() const {
    RefreshWorld();
    return _worldPosition;
}

void GameObject::SetWorldPosition(Vec3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

Vec3 GameObject::GetWorldScale() const {
    RefreshWorld();
    return _worldScale;
}

float GameObject::GetWorldRotation() const {
    RefreshWorld();
    return _worldRotation;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    // On an inactive or loose object nothing runs yet; DeliverActivation delivers Awake and
    // OnEnable later.
    if (!_isTemplate && IsLive() && IsActiveInHierarchy()) {
        raw->_isAwake = true;
        raw->Awake();
        // Awake may have switched the object off, or already caused OnEnable by toggling the
        // component, so both are checked again.
        if (raw->IsEnabled() && IsActiveInHierarchy() && !raw->_isEnabledCalled) raw->DeliverEnable();
    }
    return raw;
}

// Compares the exact type name, so a subclass is not found under its base's name.
Component* GameObject::GetComponentByName(std::string_view typeName) const {
    for (auto& c : _components)
        if (!c->_isDestroyed && typeName == c->GetTypeName()) return c.get();
    return nullptr;
}

void GameObject::DestroyComponent(Component* component) {
    if (!component || component->_isDestroyed) return;
    Engine::GetSharedInstance().QueueDestroy(component);
}

void GameObject::RemoveDestroyedComponents() {
    std::erase_if(_components, [](const std::unique_ptr<Component>& c) { return c->_isDestroyed; });
}

void GameObject::RunDestroyCallbacks() {
    // Children get OnDestroy before their parent's components, so a child's callback can still use
    // them.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RunDestroyCallbacks();
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        SequenceScheduler::StopAll(c);
        if (c->_isAwake && !c->_isDestroyed) {
            // Set before the call, so a DestroyComponent on it from inside OnDestroy returns early
            // instead of queueing it.
            c->_isDestroyed = true;
            c->OnDestroy();
        }
        c->_isDestroyed = true;
    }
    Tween::KillAll(this);
}

// Attaches without running component callbacks.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    MarkHierarchyChanged();
    child->_parent = this;
    child->MarkWorldDirty();
    _children.push_back(std::move(child));
}

void GameObject::NumberTree(int& next) {
    // Numbers parents before their children: A with children B and D, where B holds C, gives A 0,
    // B 1, C 2, D 3.
    _hierarchyOrder = next++;
    for (auto& child : _children) child->NumberTree(next);
}

void GameObject::RefreshHierarchyOrder() {
    if (_orderedVersion == _hierarchyVersion) return;
    _orderedVersion = _hierarchyVersion;
    int next = 0;
    Engine& engine = Engine::GetSharedInstance();
    for (Scene* scene : {engine.GetActiveScene(), engine.GetPersistentScene()})
        for (auto& root : scene->GetRoots()) root->NumberTree(next);
}
