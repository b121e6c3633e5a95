#include "board/EffectManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

QUILLBY_REGISTER_COMPONENT(EffectManager)

EffectManager& EffectManager::GetSharedInstance() {
    if (!_sharedInstance) {
        GameObject* object = GameObject::Create("EffectManager");
        object->SetWorldPosition({0, -5000, 0});
        EffectManager* manager = object->AddComponent<EffectManager>();
        if (!_sharedInstance) _sharedInstance = manager;
    }
    return *_sharedInstance;
}

void EffectManager::Awake() {
    if (!_sharedInstance) _sharedInstance = this;
}

void EffectManager::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void EffectManager::PlayCoinEffect(Vec3 /*effectPosition*/, float /*delay*/) {}
void EffectManager::PlaySpecialPeopleEffect(GameObject* /*parent*/, Vec3 /*position*/) {}
void EffectManager::PlayHammerEffect(Vec3 /*position*/) {}
void EffectManager::PlayCleanerEffect(Vec3 /*position*/) {}
void EffectManager::PlayMagicStickEffect(Vec3 /*position*/) {}
