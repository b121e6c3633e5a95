#pragma once
// Plays the short visual effects that the board, the items and the visitors ask for. Created on
// first use as the object "EffectManager" at world (0, -5000, 0). The board's effects come with
// the park scenery; for now those calls are accepted and show nothing.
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
    // Energy flying to a gauge cell: "Prefabs/GetSkillPointEffect" put below endT where startT
    // stands (UI objects by their canvas position), moved onto endT over 1 s (easeOutQuad) and
    // removed after 3 s.
    void PlayRefillSkillPointEffect(GameObject* startT, GameObject* endT);
    // The lottery's point: from parentT to the world position endPos.
    void PlayCumulativeEffect(GameObject* parentT, Vec3 endPos);
};
