#include "board/BackgroundManager.h"

#include <string>
#include <vector>

#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/PlayBoardController.h"
#include "board/PlayBoardListener.h"
#include "board/PlaySceneCommands.h"
#include "board/SkeletonAnimation.h"
#include "board/SpriteRendererChangeController.h"
#include "data/GameDataManager.h"
#include "data/RecordCounter.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(BackgroundManager)

namespace {
constexpr const char* kSkyPath = "BackgroundCanvas/SkyImage";
constexpr const char* kMountainPath = "Mountain";
constexpr const char* kMiddleWallPath = "ParkAnchor/WallAnchor/Wall_m";
constexpr const char* kLeftWallAnchorPath = "ParkAnchor/WallAnchor/LeftWallAnchor";
constexpr const char* kRightWallAnchorPath = "ParkAnchor/WallAnchor/RightWallAnchor";
constexpr const char* kGroundPath = "ParkAnchor/GroundAnchor/GroundSprite";
constexpr const char* kFlowerPath = "ParkAnchor/GroundAnchor/Flower_Animation";
constexpr const char* kSnowAnchorPath = "ParkAnchor/GroundAnchor/SnowAnchor";
constexpr const char* kSnowEnvironmentPath = "SnowEnvironment";
constexpr const char* kSantaAnchorPath = "SantaAnchor";
constexpr const char* kSantaPath = "Santa";
constexpr const char* kGiftPath = "Anchor1/SantaGiftBox";
constexpr const char* kGiftButtonPath = "Canvas/GiftButton";

void ApplySeasonTo(GameObject* object, int seasonIndex) {
    if (auto* change = object ? object->GetComponent<SpriteRendererChangeController>() : nullptr)
        change->SetSprite(seasonIndex);
}

void PlayClip(GameObject* object, const char* clip) {
    if (auto* player = object ? object->GetComponent<AnimationPlayer>() : nullptr) player->Play(clip);
}
}  // namespace

void BackgroundManager::Awake() {
    _sharedInstance = this;
    FindObjects();
    ApplySeason(PlayBoardController::GetSeasonIndex());
    LayGround();
    Button::Bind(_giftButton.Get(), kGiftButtonPath, [this] { OnGiftButton(Random::Value()); });
    if (_giftObj.Get()) _giftObj.Get()->SetActive(false);
    if (_santaSkeletonAni.Get()) _santaSkeletonAni.Get()->GetGameObject()->SetActive(false);
}

void BackgroundManager::OnDestroy() {
    // A newer instance may hold the slot by now.
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void BackgroundManager::FindObjects() {
    GameObject* self = GetGameObject();
    _baseGroundTile = self->RequireObject(kGroundPath);
    _flowerAnchor = self->RequireObject(kFlowerPath);
    _snowAnchor = self->RequireObject(kSnowAnchorPath);
    _snowEffectObj = self->RequireObject(kSnowEnvironmentPath);
    _santaAnchor = self->RequireObject(kSantaAnchorPath);
    if (GameObject* santa = _santaAnchor.Get()) {
        _santaMoveAnimation = santa->RequireComponent<AnimationPlayer>();
        for (int k = 0; k < 3; ++k) _santaMovingAnchor[k] = santa->RequireObject("Anchor" + std::to_string(k));
        _santaSkeletonAni = santa->RequireComponent<SkeletonAnimation>(kSantaPath);
        _giftObj = santa->RequireObject(kGiftPath);
        if (_giftObj.Get()) _giftButton = _giftObj.Get()->RequireComponent<Button>(kGiftButtonPath);
    }
}

void BackgroundManager::ApplySeason(int seasonIndex) {
    _seasonIndex = seasonIndex;
    GameObject* self = GetGameObject();
    ApplySeasonTo(self->Find(kSkyPath), seasonIndex);
    ApplySeasonTo(self->Find(kMountainPath), seasonIndex);
    ApplySeasonTo(self->Find(kMiddleWallPath), seasonIndex);
    for (const char* path : {kLeftWallAnchorPath, kRightWallAnchorPath})
        if (GameObject* anchor = self->Find(path))
            for (const auto& wall : anchor->GetChildren()) ApplySeasonTo(wall.get(), seasonIndex);
    // The laid tiles are copies of the template, so before the ground is laid the template is
    // enough; afterwards every tile follows.
    if (GameObject* ground = _baseGroundTile.Get()) {
        if (GameObject* groundAnchor = ground->GetParent())
            for (const auto& tile : groundAnchor->GetChildren())
                if (tile.get() == ground || tile->GetName().rfind("Ground_", 0) == 0)
                    ApplySeasonTo(tile.get(), seasonIndex);
    }
    const bool isWinter = seasonIndex == 1;
    if (_snowEffectObj.Get()) {
        _snowEffectObj.Get()->SetActive(isWinter);
        if (auto* snow = isWinter ? _snowEffectObj.Get()->GetComponent<ParticleEmitter>() : nullptr) {
            // Falling snow already stands over the whole park rather than starting at the top.
            for (int k = 0; k < kSnowPrewarmSeconds * 4; ++k) snow->Simulate(0.25f);
        }
    }
    if (_snowAnchor.Get()) _snowAnchor.Get()->SetActive(isWinter);
    if (_flowerAnchor.Get()) _flowerAnchor.Get()->SetActive(!isWinter);
}

void BackgroundManager::LayGround() {
    GameObject* base = _baseGroundTile;
    if (!base) return;
    GameObject* parent = base->GetParent();
    const Vec3 origin = base->GetLocalPosition();
    const Vec3 scale = base->GetLocalScale();
    for (int j = 0; j < kGroundTileCount; ++j) {
        for (int k = 0; k < kGroundTileCount; ++k) {
            GameObject* tile = j == 0 && k == 0 ? base : GameObject::Instantiate(base, parent);
            tile->SetName("Ground_" + std::to_string(j) + "_" + std::to_string(k));
            tile->SetLocalScale(scale);
            tile->SetLocalPosition({origin.x + k * _tileWidth * 0.5f - j * _tileWidth * 0.5f,
                                    origin.y - k * _tileHeight * 0.5f - j * _tileHeight * 0.5f, 0});
        }
    }
}

// --- Santa and the gift -------------------------------------------------------------------------

void BackgroundManager::PlaySantaAction() {
    ++_santaActionCount.Get();
    Log::Info("BACKGROUND: Santa crossing");
    StopSequence(_santaHandle);
    _santaHandle = StartSequence(SantaActionSequence());
}

Sequence BackgroundManager::SantaActionSequence() {
    const bool isLeft = _isLeft;
    SkeletonAnimation* santa = _santaSkeletonAni;
    if (santa) santa->GetGameObject()->SetActive(true);
    if (_santaMoveAnimation.Get())
        _santaMoveAnimation.Get()->Play(isLeft ? "SantaMoveLeftAnimation" : "SantaMoveRightAnimation");
    if (santa) santa->SetAnimation(isLeft ? "back_totheleft" : "back_totheright");
    co_await Wait(kSantaWalkTime);
    if (santa) santa->SetAnimation("");
    co_await Wait(kSantaStopTime);
    if (GameObject* anchor = _santaMovingAnchor[1].Get()) anchor->SetLocalScale({isLeft ? 1.0f : -1.0f, 1, 1});
    if (GameObject* gift = _giftObj) {
        gift->SetActive(true);
        PlayClip(gift, "GiftAnimation");
        PlaceGiftButton();
    }
    co_await Wait(kGiftDropTime);
    if (santa) santa->SetAnimation(isLeft ? "front_totheleft" : "front_totheright");
    _isLeft = !isLeft;
}

void BackgroundManager::PlaceGiftButton() {
    // The tap target is on a screen canvas (above the swipe area), so it is put over the place
    // the gift lands on (Anchor1; the gift's clip drops it there).
    Button* button = _giftButton;
    GameObject* place = _santaMovingAnchor[1];
    auto* rect = button ? button->GetGameObject()->GetComponent<RectTransform>() : nullptr;
    Vec2 point;
    if (rect && place && EffectManager::GetCanvasPointOf(place->GetWorldPosition(), point))
        rect->SetCanvasPosition(point);
}

bool BackgroundManager::IsGiftShown() const { return _giftObj.Get() && _giftObj.Get()->IsActiveSelf(); }

void BackgroundManager::OnGiftButton(float randomValue) {
    if (!IsGiftShown()) return;
    GameObject* gift = _giftObj;
    const Vec3 giftPosition = gift->GetWorldPosition();
    gift->SetActive(false);
    if (PlaySceneCommands* scene = PlaySceneCommands::GetCurrent()) scene->StartSantaCoolTime();
    TesselAudioManager::Cue(SfxType::Button);
    if (randomValue < kGiftCoinChance) {
        GameDataManager& data = GameDataManager::GetSharedInstance();
        data._playerStat._coin = RecordCounter::Add(data._playerStat._coin, Constants::_specialPeopleCoinValue);
        PlayBoardListener::GetSharedInstance().OnCoinChanged(data._playerStat._coin);
        data.SaveProgress();  // a reward once shown is kept
        EffectManager::GetSharedInstance().PlaySpecialPeopleEffect(GetGameObject(), giftPosition);
        StopSequence(_giftSoundHandle);
        _giftSoundHandle = StartSequence(GiftCoinSoundSequence());
    } else if (!PlayBoardListener::GetSharedInstance().DelaySkillPointUp(kGiftSkillPointDelay)) {
        // No play screen to land the cell on: the record is credited after the same wait.
        StartSequence(GiftSkillPointSequence());
    }
}

Sequence BackgroundManager::GiftCoinSoundSequence() {
    TesselAudioManager::Cue(SfxType::Result_CoinUp);
    co_await Wait(kGiftCoinSoundTime);
    if (TesselAudioManager::_sharedInstance) TesselAudioManager::_sharedInstance->StopSfx(SfxType::Result_CoinUp);
}

Sequence BackgroundManager::GiftSkillPointSequence() {
    co_await Wait(kGiftSkillPointDelay);
    PlayBoardController::AddSkillPoint(static_cast<float>(Constants::_skillPointValue));
}
