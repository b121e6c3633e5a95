#pragma once
// Base of every behaviour attached to a GameObject. Lifecycle, in the order the engine calls it:
// Awake (once, when the object is first active), OnEnable, Start (before the first Update),
// Update (each frame while active and enabled), OnDisable, OnDestroy.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/ListSlot.h"
#include "engine/core/Sequence.h"

class GameObject;
class LoadContext;

using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

// Bits for the component types that frame code looks up on every object it lays out, draws or
// hits (GameObject::GetComponent tests the bit instead of a dynamic_cast). A type claims one with
// QUILLBY_COMPONENT_KIND; its subclasses share it.
enum ComponentKind : uint32_t {
    kKindRectTransform = 1u << 0,
    kKindCanvas = 1u << 1,
    kKindUiGraphic = 1u << 2,
    kKindCanvasGroup = 1u << 3,
    kKindScrollView = 1u << 4,
    kKindPointerArea = 1u << 5,
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    virtual const char* GetTypeName() const = 0;
    // The type overrides Update, so it joins the engine's update list while enabled.
    virtual bool IsUpdatable() const = 0;
    // A copy with the same state, not yet attached (used by Instantiate).
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Reads the component's properties from scene or prefab data; report problems through ctx.
    virtual void Load(const nlohmann::json& /*props*/, LoadContext& /*ctx*/) {}
    // After a deep copy: re-point references to objects inside the copied tree.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // One of this component's sequences ended by an exception (already logged): release what the
    // sequence held (an input lock, a draw under way) so the game can go on.
    virtual void OnSequenceFailed() {}

    // Automation scripts: adds what a "print" shows of this component (text, fill, ...), and
    // performs a "click" (buttons); false when the component cannot be clicked now.
    virtual void Describe(nlohmann::ordered_json& /*out*/) const {}
    virtual bool ScriptClick() { return false; }

    GameObject* GetGameObject() const { return _gameObject; }
    uint32_t GetKinds() const { return _kinds; }  // ComponentKind bits
    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a sequence owned by this component; it runs at once up to its first wait.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Engine: enables and disables the component, joining and leaving the frame's lists on the way
    // (OnEnable after joining, OnDisable before leaving).
    void DeliverEnable();
    void DeliverDisable();

    // Engine bookkeeping.
    GameObject* _gameObject = nullptr;
    ListSlot _updateSlot;  // in the engine's update list
    ListSlot _startSlot;   // waiting for Start
    bool _isAwake = false;
    bool _isStarted = false;
    bool _isEnabledCalled = false;  // OnEnable called without a matching OnDisable
    bool _isDestroyed = false;

protected:
    Component(const Component& o) : _kinds(o._kinds), _isEnabled(o._isEnabled) {}
    // Joins and leaves the lists of the component's kind (drawn, emitting, pointer targets); called
    // right before OnEnable and right after OnDisable, so overriding OnEnable cannot skip them.
    virtual void JoinLists() {}
    virtual void LeaveLists() {}

    uint32_t _kinds = 0;

private:
    bool _isEnabled = true;
};

// Claims a ComponentKind bit for a type: put it in the class body and `_kinds |= kKind;` in the
// default constructor.
#define QUILLBY_COMPONENT_KIND(Type, Bit) \
public:                                   \
    using KindOwner = Type;               \
    static constexpr uint32_t kKind = Bit;

// Declares the type name and the copy used by Instantiate. Put it at the top of the class body.
#define QUILLBY_COMPONENT(Type)                                                                                   \
public:                                                                                                           \
    static constexpr const char* kTypeName = #Type;                                                               \
    const char* GetTypeName() const override { return kTypeName; }                                                \
    bool IsUpdatable() const override { return !std::is_same_v<decltype(&Type::Update), void (Component::*)()>; } \
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Type>(*this); }
