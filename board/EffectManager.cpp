#include "board/EffectManager.h"

#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(EffectManager)

namespace {
constexpr const char* kCoinEffectPath = "Prefabs/Fx_Get_Coin_From_Ride";
constexpr const char* kSpecialPeopleEffectPath = "Prefabs/Fx_Get_Coin_From_SpecialTourist";
constexpr const char* kHammerEffectPath = "Prefabs/Fx_UseItem_Hammer";
constexpr const char* kCleanerEffectPath = "Prefabs/Fx_UseItem_Cleaner";
constexpr const char* kMagicStickEffectPath = "Prefabs/Fx_UseItem_MagicStick";
constexpr const char* kRefillSkillPointEffectPath = "Prefabs/GetSkillPointEffect";
constexpr const char* kCumulativeEffectPath = "Prefabs/Get_Special_Box_PointEffect";
constexpr const char* kEffectCanvasPath = "Prefabs/Fx_EffectCanvas";
constexpr const char* kTurnSkillPointName = "TurnSkillPoint";
constexpr const char* kTurnSkillPointClip = "TurnSkillPoint";
constexpr float kSpecialPeopleEffectLife = 2.0f;
constexpr float kHammerEffectLife = 2.0f;
constexpr float kCleanerEffectLife = 2.0f;
constexpr float kMagicStickEffectLife = 4.0f;
constexpr float kRefillFlightTime = 1.0f;  // seconds
constexpr float kRefillEffectLife = 3.0f;  // seconds
constexpr float kCumulativeFlightTime = 1.0f;
constexpr float kCumulativeEffectLife = 3.0f;

GameObject* FindCounter(const char* path) { return GameObject::FindGlobal(path); }
}  // namespace

void EffectManager::PrepareSharedObject(GameObject* object) { object->SetWorldPosition({0, -5000, 0}); }

void EffectManager::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    if (GameObject* original = Resources::LoadPrefab(kCoinEffectPath)) {
        _coinEffectList.Get().reserve(kCoinPoolSize);
        for (int k = 0; k < kCoinPoolSize; ++k) {
            GameObject* coin = GameObject::Instantiate(original, self);
            coin->SetLocalPosition({0, 0, 0});
            coin->SetLocalScale({1, 1, 1});
            coin->SetActive(false);
            _coinEffectList.Get().push_back(coin);
        }
    } else {
        Log::Error(std::string("EFFECT: no coin effect \"") + kCoinEffectPath + "\"; ride coins show nothing");
    }
    if (GameObject* original = Resources::LoadPrefab(kEffectCanvasPath)) {
        _effectCanvas = GameObject::Instantiate(original, self);
        _turnSkillPointEffect = _effectCanvas.Get()->RequireObject(kTurnSkillPointName);
        if (_turnSkillPointEffect.Get()) _turnSkillPointEffect.Get()->SetActive(false);
    } else {
        Log::Error(std::string("EFFECT: no effect canvas \"") + kEffectCanvasPath +
                   "\"; the turn's energy shows no flight");
    }
}

void EffectManager::OnDestroy() { ReleaseSharedInstance(); }

// --- Where effects start and land -----------------------------------------------------------------

bool EffectManager::GetWorldPointOf(const GameObject* object, Vec3& world) {
    if (!object) return false;
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect) {
        world = object->GetWorldPosition();
        return true;
    }
    const Camera* camera = Camera::GetMain();
    if (!camera) return false;
    world = camera->ScreenToWorldPoint(Canvas::CanvasToScreenPoint(rect->GetCanvasPosition()));
    return true;
}

bool EffectManager::GetCanvasPointOf(Vec3 world, Vec2& canvasPoint) {
    const Camera* camera = Camera::GetMain();
    if (!camera) return false;
    canvasPoint = Canvas::ScreenToCanvasPoint(camera->WorldToScreenPoint(world));
    return true;
}

// --- Coins --------------------------------------------------------------------------------------

void EffectManager::PlayCoinEffect(Vec3 effectPosition, float delay) {
    StartSequence(CoinEffectSequence(effectPosition, delay));
}

Sequence EffectManager::CoinEffectSequence(Vec3 position, float delay) {
    if (delay > 0) co_await Wait(delay);
    std::vector<GameObject*>& pool = _coinEffectList.Get();
    if (pool.empty()) {
        // All 25 are out: this one is skipped; its coins were paid with the turn.
        _skippedCoinEffectCount = _skippedCoinEffectCount + 1;
        co_return;
    }
    GameObject* coin = pool.front();
    pool.erase(pool.begin());
    const Vec3 start = position + kCoinOffset;
    coin->SetWorldPosition(start);
    coin->SetActive(true);  // its clip plays on enable
    Vec3 counter;
    if (GetWorldPointOf(FindCounter(kCoinCounterPath), counter)) {
        counter.z = start.z;
        Tween::MoveWorld(coin, counter, kCoinFlightTime, "easeInQuad").SetDelay(kCoinRiseTime);
    }
    co_await Wait(kCoinEffectTime);
    Tween::KillAll(coin);
    coin->SetActive(false);
    coin->SetLocalPosition({0, 0, 0});
    pool.push_back(coin);
}

// --- Effects made for one use -------------------------------------------------------------------

void EffectManager::DestroyAfter(GameObject* effect, float life) {
    // A value tween bound to the effect ends with it, so an effect removed with its parent is not
    // destroyed twice.
    Tween::Value(effect, 0, 1, life, [](float) {}).OnComplete([effect] { GameObject::Destroy(effect); });
}

GameObject* EffectManager::PlayTimedEffect(const char* prefabPath, GameObject* parent, Vec3 worldPosition, float life) {
    GameObject* original = Resources::LoadPrefab(prefabPath);
    if (!original) {
        Log::Error(std::string("EFFECT: no effect \"") + prefabPath + "\"");
        return nullptr;
    }
    GameObject* effect = GameObject::Instantiate(original, parent);
    effect->SetLocalScale({1, 1, 1});
    effect->SetWorldPosition(worldPosition);
    DestroyAfter(effect, life);
    return effect;
}

void EffectManager::PlaySpecialPeopleEffect(GameObject* parent, Vec3 position) {
    PlayTimedEffect(kSpecialPeopleEffectPath, parent, position, kSpecialPeopleEffectLife);
}

void EffectManager::PlayHammerEffect(Vec3 position) {
    PlayTimedEffect(kHammerEffectPath, nullptr, position + kItemOffset, kHammerEffectLife);
}

void EffectManager::PlayCleanerEffect(Vec3 position) {
    PlayTimedEffect(kCleanerEffectPath, nullptr, position + kItemOffset, kCleanerEffectLife);
}

void EffectManager::PlayMagicStickEffect(Vec3 position) {
    PlayTimedEffect(kMagicStickEffectPath, nullptr, position + kItemOffset, kMagicStickEffectLife);
}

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
    DestroyAfter(effect, kRefillEffectLife);
}

void EffectManager::PlayCumulativeEffect(GameObject* parentT, Vec3 endPos) {
    if (!parentT) return;
    GameObject* effect = GameObject::Instantiate(Resources::LoadPrefab(kCumulativeEffectPath), parentT);
    if (!effect) return;
    effect->SetLocalScale({1, 1, 1});
    effect->SetLocalPosition({0, 0, 0});
    if (auto* rect = effect->GetComponent<RectTransform>()) {
        // A UI effect moves in canvas space.
        const Vec2 from = rect->GetCanvasPosition();
        const Vec2 to{endPos.x, endPos.y};
        Tween::Value(effect, 0, 1, kCumulativeFlightTime, [rect, from, to](float t) {
            rect->SetCanvasPosition(from + (to - from) * t);
        }).SetEase("easeOutQuad");
    } else {
        Tween::MoveWorld(effect, endPos, kCumulativeFlightTime, "easeOutQuad");
    }
    DestroyAfter(effect, kCumulativeEffectLife);
}

void EffectManager::PlayCumulativeEffect(GameObject* parentT, GameObject* endT) {
    if (!endT) return;
    Vec3 end = endT->GetWorldPosition();
    if (auto* rect = endT->GetComponent<RectTransform>()) {
        const Vec2 point = rect->GetCanvasPosition();
        end = {point.x, point.y, 0};
    }
    PlayCumulativeEffect(parentT, end);
}

// --- The turn's energy --------------------------------------------------------------------------

bool EffectManager::IsTurnSkillPointEffectPlaying() const {
    return _turnSkillPointEffect.Get() && _turnSkillPointEffect.Get()->IsActiveSelf();
}

void EffectManager::PlayTurnSkillPointEffect(Vec3 worldStart) {
    GameObject* icon = _turnSkillPointEffect;
    if (!icon || icon->IsActiveSelf()) return;  // one at a time: a new one is not started
    auto* rect = icon->GetComponent<RectTransform>();
    Vec2 from, to;
    Vec3 counter;
    if (!rect || !GetCanvasPointOf(worldStart, from) || !GetWorldPointOf(FindCounter(kSkillCounterPath), counter) ||
        !GetCanvasPointOf(counter, to))
        return;
    rect->SetCanvasPosition(from);
    icon->SetActive(true);
    if (auto* player = icon->GetComponent<AnimationPlayer>()) player->Play(kTurnSkillPointClip);
    Tween::Value(icon, 0, 1, kTurnSkillPointFlightTime,
                 [rect, from, to](float t) { rect->SetCanvasPosition(from + (to - from) * t); })
        .SetEase("easeInQuad")
        .SetDelay(kTurnSkillPointDelay)
        .OnComplete([icon] { icon->SetActive(false); });
}
