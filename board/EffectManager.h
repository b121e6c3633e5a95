#pragma once
// Plays the short visual effects that the board, the items, the visitors, the energy gauge and
// the lottery ask for. Created on first use as the object "EffectManager" at world (0, -5000, 0),
// out of view; it belongs to the scene that made it. None of its effects changes game state.
//
// Coin effects of the rides come from a pool of 25 copies of "Prefabs/Fx_Get_Coin_From_Ride",
// made once: each pops above its ride and flies to the coin counter, and is back in the pool
// 1.5 s later. When more than 25 are due within 1.5 s the surplus ones are skipped (the coins
// are paid by the turn all the same). Every other effect is a copy of its prefab, destroyed after
// a fixed time.
//
// Counters the effects fly to, looked up quietly when an effect starts (an effect without its
// counter plays where it starts): the coin counter kCoinCounterPath and the energy badge
// kSkillCounterPath. The turn's energy icon flies on the screen canvas of
// "Prefabs/Fx_EffectCanvas" (child "TurnSkillPoint"), above the play screen and below panels.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/util/Math.h"

class GameObject;

class EffectManager : public Component, public SharedInstance<EffectManager, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(EffectManager)
public:
    static constexpr int kCoinPoolSize = 25;
    static constexpr float kCoinEffectTime = 1.5f;        // seconds a pooled coin effect is out
    static constexpr float kCoinRiseTime = 0.35f;         // seconds of the pop before the flight
    static constexpr float kCoinFlightTime = 0.85f;       // seconds to the counter
    static constexpr Vec3 kCoinOffset{0, 0.52f, -0.01f};  // above the ride's position
    static constexpr Vec3 kItemOffset{0, 0.78f, 0};       // item effects above the ride
    static constexpr float kTurnSkillPointDelay = 0.3f;   // after the merge pop and the new ride
    static constexpr float kTurnSkillPointFlightTime = 0.6f;
    static constexpr const char* kCoinCounterPath =
        "PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/TopUI/LEFT/GoldImage";
    static constexpr const char* kSkillCounterPath =
        "PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/BottomUI/SkillGauge/Gauge/SkillItemButton";

    EffectManager() = default;
    EffectManager(const EffectManager& o) = default;

    // The carrier stands out of view at world (0, -5000, 0).
    static void PrepareSharedObject(GameObject* object);

    void Awake() override;  // the coin pool and the effect canvas
    void OnDestroy() override;

    // A ride's coin fee: after `delay`, a pooled coin pops at effectPosition + (0, 0.52, -0.01) and
    // flies to the coin counter; nothing when all 25 are out.
    void PlayCoinEffect(Vec3 effectPosition, float delay);
    // The coin burst of a special visitor or of the gift, below `parent` at world `position`; 2 s.
    void PlaySpecialPeopleEffect(GameObject* parent, Vec3 position);
    // Item effects at position + (0, 0.78, 0): Hammer and Cleaner 2 s, MagicStick 4 s.
    void PlayHammerEffect(Vec3 position);
    void PlayCleanerEffect(Vec3 position);
    void PlayMagicStickEffect(Vec3 position);
    // Energy flying to a gauge cell: "Prefabs/GetSkillPointEffect" put below endT where startT
    // stands (UI objects by their canvas position), moved onto endT over 1 s (easeOutQuad) and
    // removed after 3 s.
    void PlayRefillSkillPointEffect(GameObject* startT, GameObject* endT);
    // The energy of a settled turn: one small icon from worldStart to the energy badge, starting
    // kTurnSkillPointDelay later; while one flies another is not started.
    void PlayTurnSkillPointEffect(Vec3 worldStart);
    // The lottery's cumulative point: "Prefabs/Get_Special_Box_PointEffect" below parentT at its
    // local origin, moved to endPos over 1 s (easeOutQuad: a world position, or for a UI effect a
    // canvas position) and removed after 3 s. The second form moves it onto endT.
    void PlayCumulativeEffect(GameObject* parentT, Vec3 endPos);
    void PlayCumulativeEffect(GameObject* parentT, GameObject* endT);

    // Pool state, for the effects' own checks.
    int GetIdleCoinEffectCount() const { return static_cast<int>(_coinEffectList.Get().size()); }
    int GetSkippedCoinEffectCount() const { return _skippedCoinEffectCount; }
    bool IsTurnSkillPointEffectPlaying() const;
    GameObject* GetTurnSkillPointEffect() const { return _turnSkillPointEffect; }

    // The world point under a UI object (its pivot) or a world object's position; false when
    // neither can be had (no camera).
    static bool GetWorldPointOf(const GameObject* object, Vec3& world);
    // The screen-canvas point over a world position; false without a camera.
    static bool GetCanvasPointOf(Vec3 world, Vec2& canvasPoint);

private:
    Sequence CoinEffectSequence(Vec3 position, float delay);
    // A copy of the prefab (below parent, or a scene root at world position), removed after life.
    GameObject* PlayTimedEffect(const char* prefabPath, GameObject* parent, Vec3 worldPosition, float life);
    static void DestroyAfter(GameObject* effect, float life);

    InstanceState<std::vector<GameObject*>> _coinEffectList;  // idle coin effects, first out first
    InstanceState<int> _skippedCoinEffectCount;
    InstanceState<GameObject*> _effectCanvas;
    InstanceState<GameObject*> _turnSkillPointEffect;
};
