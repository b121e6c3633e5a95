#include "board/EffectManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

QUILLBY_REGISTER_COMPONENT(EffectManager)

void EffectManager::PrepareSharedObject(GameObject* object) { object->SetWorldPosition({0, -5000, 0}); }

void EffectManager::Awake() { ClaimSharedInstance(); }

void EffectManager::OnDestroy() { ReleaseSharedInstance(); }

void EffectManager::PlayCoinEffect(Vec3 /*effectPosition*/, float /*delay*/) {}
void EffectManager::PlaySpecialPeopleEffect(GameObject* /*parent*/, Vec3 /*position*/) {}
void EffectManager::PlayHammerEffect(Vec3 /*position*/) {}
void EffectManager::PlayCleanerEffect(Vec3 /*position*/) {}
void EffectManager::PlayMagicStickEffect(Vec3 /*position*/) {}
