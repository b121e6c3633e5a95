#pragma once
// The one way a single-instance class is reached: T::GetSharedInstance().
//
// A component (the default lifetimes): `_sharedInstance` is
// claimed in Awake and released in OnDestroy, and GetSharedInstance() creates the carrier object
// (named after the type) on first use. A persistent carrier survives scene loads. A type may
// define `static void PrepareSharedObject(GameObject*)` to set the carrier up before the component
// is added (a position, a sibling component).
//
//   class Statlark : public Component, public SharedInstance<Statlark> { … };
//   void Statlark::Awake() { ClaimSharedInstance(); }
//   void Statlark::OnDestroy() { ReleaseSharedInstance(); }
//
// A plain object (SharedLifetime::Program: the engine and its systems, the preferences store)
// is made on first use and lives until the program ends; a type whose instance must outlive the
// objects destroyed at exit defines `static constexpr bool kIsNeverDestroyed = true`. A type with
// a private constructor befriends SharedInstance<T, SharedLifetime::Program>.
//
//   class RenderSystem : public EngineSystem, public SharedInstance<RenderSystem, SharedLifetime::Program> { … };
#include <string>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

enum class SharedLifetime {
    Persistent,  // a component on an object kept across scene loads
    Scene,       // a component of the scene that holds it
    Program,     // a plain object for the program's life
};

template <class T, SharedLifetime kLifetime = SharedLifetime::Persistent>
class SharedInstance {
public:
    static inline T* _sharedInstance = nullptr;

    static T& GetSharedInstance() {
        if (!_sharedInstance) {
            GameObject* object = GameObject::Create(T::kTypeName);
            if constexpr (kLifetime == SharedLifetime::Persistent) GameObject::DontDestroyOnLoad(object);
            if constexpr (requires { T::PrepareSharedObject(object); }) T::PrepareSharedObject(object);
            T* created = object->template AddComponent<T>();
            // Awake has claimed the slot on a live object; a loose one (no scene yet) is still used.
            if (!_sharedInstance) _sharedInstance = created;
        }
        return *_sharedInstance;
    }

protected:
    // True when this object now holds the slot; false when another instance already does.
    bool ClaimSharedInstance() {
        if (_sharedInstance && _sharedInstance != Self()) return false;
        _sharedInstance = Self();
        return true;
    }
    // For an instance placed in a scene that may load again: the first claims the slot and its
    // object is kept across loads; a later one logs "<module>: <T> already exists; "<path>"
    // removed", removes its object and returns false.
    bool ClaimKeptSharedInstance(const char* module) {
        GameObject* object = Self()->GetGameObject();
        if (!ClaimSharedInstance()) {
            Log::Info(std::string(module) + ": " + T::kTypeName + " already exists; \"" + object->GetPath() +
                      "\" removed");
            GameObject::Destroy(object);
            return false;
        }
        GameObject::DontDestroyOnLoad(object);
        return true;
    }
    // True when this object held the slot.
    bool ReleaseSharedInstance() {
        if (_sharedInstance != Self()) return false;
        _sharedInstance = nullptr;
        return true;
    }

private:
    T* Self() { return static_cast<T*>(this); }
};

template <class T>
class SharedInstance<T, SharedLifetime::Program> {
public:
    static T& GetSharedInstance() {
        if constexpr (requires { T::kIsNeverDestroyed; }) {
            static T* const kept = new T();
            return *kept;
        } else {
            static T instance;
            return instance;
        }
    }
};
