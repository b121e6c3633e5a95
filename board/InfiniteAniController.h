#pragma once
// A looping particle effect that can be put in front of the rides or behind them.
#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class ParticleEmitter;

class InfiniteAniController : public Component {
    QUILLBY_COMPONENT(InfiniteAniController)
public:
    static constexpr int kFrontOrder = 2;
    static constexpr int kBackOrder = 1;

    InfiniteAniController() = default;
    InfiniteAniController(const InfiniteAniController& o) = default;

    void Awake() override;  // the ParticleEmitter on its object
    void SetFront();        // drawing order 2
    void SetBack();         // drawing order 1

private:
    InstanceState<ParticleEmitter*> _infiniteEffect;
};
