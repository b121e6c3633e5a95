#pragma once
// The single instance of a component that the game reaches class-wide: `_sharedInstance` is
// claimed in Awake and released in OnDestroy, and GetSharedInstance() creates the carrier object
// (named after the type) on first use. A persistent carrier survives scene loads. A type may
// define `static void PrepareSharedObject(GameObject*)` to set the carrier up before the component
// is added (a position, a sibling component).
//
//   class Statlark : public Component, public SharedInstance<Statlark> { … };
//   void Statlark::Awake() { ClaimSharedInstance(); }
//   void Statlark::OnDestroy() { ReleaseSharedInstance(); }
#include <string>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

enum class SharedLifetime { Persistent, Scene };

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
            Log::Info(std::string(module) + ": " + T::kTypeName + " already exists; \"" + object->GetPath() + "\" removed");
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
