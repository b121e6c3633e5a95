#pragma once
// The park around the board: the sky, the mountains, the walls and a 15 x 15 diamond of ground
// tiles, in the winter look (picture index 1) from November to January and the normal look (0)
// otherwise; flowers on the ground, or in winter snow on the ground and falling snow. In winter
// a Santa figure now and then crosses the back of the park and leaves a gift; tapping it pays
// 100 coins (seven times in ten) or one energy cell. Nothing else here changes game state.
//
// Scene objects, below the component's object: "BackgroundCanvas/SkyImage", "Mountain",
// "ParkAnchor/WallAnchor/Wall_m" and the children of "ParkAnchor/WallAnchor/LeftWallAnchor" and
// "RightWallAnchor" (each a SpriteRendererChangeController with the two season pictures),
// "ParkAnchor/GroundAnchor/GroundSprite" (the ground tile template, the same),
// "ParkAnchor/GroundAnchor/Flower_Animation", "ParkAnchor/GroundAnchor/SnowAnchor",
// "SnowEnvironment" (a ParticleEmitter), "SantaAnchor" (an AnimationPlayer with the clips
// "SantaMoveLeftAnimation" and "SantaMoveRightAnimation") with the children "Anchor0", "Anchor1",
// "Anchor2" and "Santa" (a SkeletonAnimation), and the gift "SantaAnchor/Anchor1/SantaGiftBox"
// (clip "GiftAnimation") with its tap target "Canvas/GiftButton" (a Button on a screen canvas
// placed over the gift when it is shown).
#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/util/Math.h"

class AnimationPlayer;
class Button;
class GameObject;
class SkeletonAnimation;

class BackgroundManager : public Component {
    QUILLBY_COMPONENT(BackgroundManager)
public:
    static inline BackgroundManager* _sharedInstance = nullptr;

    static constexpr float _tileWidth = 2.46f;  // ground tile, world units
    static constexpr float _tileHeight = 1.47f;
    static constexpr int kGroundTileCount = 15;     // per side
    static constexpr float kSantaWalkTime = 10.0f;  // seconds to the gift's place
    static constexpr float kSantaStopTime = 1.0f;   // standing before the gift appears
    static constexpr float kGiftDropTime = 1.3f;    // the gift's clip before Santa walks on
    static constexpr float kGiftCoinChance = 0.7f;  // a draw below this pays coins
    static constexpr float kGiftCoinSoundTime = 1.0f;
    static constexpr float kGiftSkillPointDelay = 1.0f;
    static constexpr int kSnowPrewarmSeconds = 24;  // the snow stands over the whole park at once

    BackgroundManager() = default;
    BackgroundManager(const BackgroundManager& o) = default;

    void Awake() override;
    void OnDestroy() override;

    // Starts the Santa crossing; the direction alternates between calls.
    void PlaySantaAction();
    int GetSantaActionCount() const { return _santaActionCount; }
    bool IsLeft() const { return _isLeft; }
    bool IsGiftShown() const;
    // The gift's tap: hides the gift, restarts the Santa pacing and pays the reward of
    // `randomValue` (uniform in [0, 1): below 0.7 coins, else one energy cell 1 s later).
    void OnGiftButton(float randomValue);
    // The season look (1 winter, 0 normal) on every season picture, the snow and the flowers.
    void ApplySeason(int seasonIndex);
    int GetSeasonIndex() const { return _seasonIndex; }
    GameObject* GetGiftObject() const { return _giftObj; }

private:
    void FindObjects();
    void LayGround();
    void PlaceGiftButton();
    Sequence SantaActionSequence();
    Sequence GiftCoinSoundSequence();
    Sequence GiftSkillPointSequence();

    InstanceState<GameObject*> _baseGroundTile;
    InstanceState<GameObject*> _santaAnchor;
    InstanceState<GameObject*> _santaMovingAnchor[3];
    InstanceState<AnimationPlayer*> _santaMoveAnimation;
    InstanceState<SkeletonAnimation*> _santaSkeletonAni;
    InstanceState<GameObject*> _giftObj;
    InstanceState<bool> _isLeft{true};
    InstanceState<Button*> _giftButton;
    InstanceState<GameObject*> _snowEffectObj;
    InstanceState<GameObject*> _flowerAnchor;
    InstanceState<GameObject*> _snowAnchor;
    InstanceState<int> _seasonIndex;
    InstanceState<int> _santaActionCount;
    InstanceState<SequenceHandle> _santaHandle;
    InstanceState<SequenceHandle> _giftSoundHandle;
};
