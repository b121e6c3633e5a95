#include "board/InfiniteAniController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"

QUILLBY_REGISTER_COMPONENT(InfiniteAniController)

void InfiniteAniController::Awake() { _infiniteEffect = GetGameObject()->RequireComponent<ParticleEmitter>(); }

void InfiniteAniController::SetFront() {
    if (_infiniteEffect.Get()) _infiniteEffect.Get()->SetSortingOrder(kFrontOrder);
}

void InfiniteAniController::SetBack() {
    if (_infiniteEffect.Get()) _infiniteEffect.Get()->SetSortingOrder(kBackOrder);
}
