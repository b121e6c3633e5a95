#pragma once
// Plays the short visual effects that the board, the items and the visitors ask for. Created on
// first use as the object "EffectManager" at world (0, -5000, 0). The effects themselves come
// with the park scenery; for now the calls are accepted and show nothing.
#include "engine/core/Component.h"
#include "engine/util/Math.h"

class GameObject;

class EffectManager : public Component {
    QUILLBY_COMPONENT(EffectManager)
public:
    static inline EffectManager* _sharedInstance = nullptr;
    static EffectManager& GetSharedInstance();

    EffectManager() = default;
    EffectManager(const EffectManager& o) : Component(o) {}

    void Awake() override;
    void OnDestroy() override;

    void PlayCoinEffect(Vec3 effectPosition, float delay);
    void PlaySpecialPeopleEffect(GameObject* parent, Vec3 position);
    void PlayHammerEffect(Vec3 position);
    void PlayCleanerEffect(Vec3 position);
    void PlayMagicStickEffect(Vec3 position);
};
