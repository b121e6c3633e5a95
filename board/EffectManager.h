#pragma once
// Plays the short visual effects that the board, the items and the visitors ask for. Created on
// first use as the object "EffectManager" at world (0, -5000, 0). The effects themselves come
// with the park scenery; for now the calls are accepted and show nothing.
#include "engine/core/Component.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"

class GameObject;

class EffectManager : public Component, public SharedInstance<EffectManager, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(EffectManager)
public:
    // The carrier stands out of view at world (0, -5000, 0).
    static void PrepareSharedObject(GameObject* object);

    void Awake() override;
    void OnDestroy() override;

    void PlayCoinEffect(Vec3 effectPosition, float delay);
    void PlaySpecialPeopleEffect(GameObject* parent, Vec3 position);
    void PlayHammerEffect(Vec3 position);
    void PlayCleanerEffect(Vec3 position);
    void PlayMagicStickEffect(Vec3 position);
};
