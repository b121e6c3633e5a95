#include "board/EffectManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"

QUILLBY_REGISTER_COMPONENT(EffectManager)

namespace {
constexpr const char* kRefillSkillPointEffectPath = "Prefabs/GetSkillPointEffect";
constexpr float kRefillFlightTime = 1.0f;  // seconds
constexpr float kRefillEffectLife = 3.0f;  // seconds
}  // namespace

void EffectManager::PrepareSharedObject(GameObject* object) { object->SetWorldPosition({0, -5000, 0}); }

void EffectManager::Awake() { ClaimSharedInstance(); }

void EffectManager::OnDestroy() { ReleaseSharedInstance(); }

void EffectManager::PlayCoinEffect(Vec3 /*effectPosition*/, float /*delay*/) {}
void EffectManager::PlaySpecialPeopleEffect(GameObject* /*parent*/, Vec3 /*position*/) {}
void EffectManager::PlayHammerEffect(Vec3 /*position*/) {}
void EffectManager::PlayCleanerEffect(Vec3 /*position*/) {}
void EffectManager::PlayMagicStickEffect(Vec3 /*position*/) {}

void EffectManager::PlayCumulativeEffect(GameObject* /*parentT*/, Vec3 /*endPos*/) {}

void EffectManager::PlayRefillSkillPointEffect(GameObject* startT, GameObject* endT) {
    if (!startT || !endT) return;
    GameObject* effect = GameObject::Instantiate(Resources::LoadPrefab(kRefillSkillPointEffectPath), endT);
    if (!effect) return;
    effect->SetLocalScale({1, 1, 1});
    auto* startRect = startT->GetComponent<RectTransform>();
    auto* effectRect = effect->GetComponent<RectTransform>();
    if (startRect && effectRect) effectRect->SetCanvasPosition(startRect->GetCanvasPosition());
    else effect->SetWorldPosition(startT->GetWorldPosition());
    Tween::MoveLocal(effect, {0, 0, 0}, kRefillFlightTime, "easeOutQuad");
    // A value tween bound to the effect ends with it, so an effect removed with its cell is not
    // destroyed twice.
    Tween::Value(effect, 0, 1, kRefillEffectLife, [](float) {}).OnComplete([effect] { GameObject::Destroy(effect); });
}
