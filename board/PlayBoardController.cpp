#include "board/PlayBoardController.h"

#include <algorithm>
#include <string>

#include "board/RideController.h"
#include "board/RideManager.h"
#include "board/TileController.h"
#include "data/GameDataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "playscreen/PlaySceneUIController.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PlayBoardController)

namespace {
constexpr const char* kBaseTilePath = "TileAnchor/Tile";
constexpr const char* kBaseRidePath = "RideAnchor/Ride";
constexpr const char* kPeopleAnchorPath = "PeopleAnchor";
constexpr const char* kSkillPointEffectPath = "Fx_Move_and_GetSkillPoint/Body";
constexpr const char* kResultEffectPath = "Fx_Direction_ResultBackground";
constexpr int kMergePointsPerTier = 5;

// Below the board first, then among the scene's roots.
GameObject* FindNear(const GameObject* board, const char* path) {
    if (GameObject* found = board->Find(path)) return found;
    return GameObject::FindGlobal(path);
}
}  // namespace

void PlayBoardController::Awake() {
    _sharedInstance = this;
    GameObject* self = GetGameObject();
    _baseTile = self->FindChecked(kBaseTilePath);
    _peopleAnchor = self->FindChecked(kPeopleAnchorPath);
    // Every tile is copied from the template later, so they all share its season look.
    if (TileController* baseTile = _baseTile ? _baseTile->GetComponent<TileController>() : nullptr)
        baseTile->SetTileSprite(GetSeasonIndex());
    LoadPrevData();
    FindEffects(false);
}

void PlayBoardController::Start() {
    // Effects placed as scene roots after the board were not there yet when it woke.
    FindEffects(true);
}

void PlayBoardController::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void PlayBoardController::FindEffects(bool isChecked) {
    GameObject* self = GetGameObject();
    if (!_skillPointGetEffect) {
        GameObject* effect = FindNear(self, kSkillPointEffectPath);
        _skillPointGetEffect = effect ? effect->GetComponent<ParticleEmitter>() : nullptr;
        if (!_skillPointGetEffect && isChecked)
            Log::Error(std::string("BOARD: no particle effect at \"") + kSkillPointEffectPath + "\"");
    }
    if (!_resultEffectObj) {
        _resultEffectObj = FindNear(self, kResultEffectPath);
        if (_resultEffectObj) ApplySeasonToResultBackground(GetSeasonIndex());
        else if (isChecked) Log::Error(std::string("BOARD: not found: \"") + kResultEffectPath + "\"");
    }
}

int PlayBoardController::GetSeasonIndex() {
    const int month = DateTime::Now().GetMonth();
    return month == 11 || month == 12 || month == 1 ? 1 : 0;
}

void PlayBoardController::ApplySeasonToResultBackground(int seasonIndex) {
    // The result background's pictures come in season pairs named "..._0" (normal) and "..._1"
    // (winter); each renderer shows the one of the current season.
    std::vector<SpriteRenderer*> renderers;
    _resultEffectObj->GetComponentsInChildren<SpriteRenderer>(renderers, true);
    for (SpriteRenderer* renderer : renderers) {
        if (!renderer->GetSprite()) continue;
        std::string path = renderer->GetSprite()->GetPath();
        if (path.size() < 2 || path[path.size() - 2] != '_' || (path.back() != '0' && path.back() != '1')) continue;
        path.back() = static_cast<char>('0' + seasonIndex);
        renderer->SetSprite(Sprite::Get(path));
    }
}

void PlayBoardController::InitBoard(int size) {
    if (IsBuilt()) {
        Log::Error("BOARD: InitBoard(" + std::to_string(size) + ") on a board already built; ignored");
        return;
    }
    GameObject* baseRide = GetGameObject()->FindChecked(kBaseRidePath);
    if (size < 1 || !_baseTile || !baseRide || !_baseTile->GetComponent<TileController>() ||
        !baseRide->GetComponent<RideController>()) {
        Log::Error("BOARD: cannot build a board of size " + std::to_string(size) +
                   ": needs \"TileAnchor/Tile\" with a TileController and \"RideAnchor/Ride\" with a RideController");
        return;
    }
    _mapSize = size;

    GameObject* tileParent = _baseTile->GetParent();
    const Vec3 tileScale = _baseTile->GetLocalScale();
    const float w = _tileWidth, h = _tileHeight;
    _tileList.assign(static_cast<size_t>(size), {});
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            GameObject* tileObject = i == 0 && j == 0 ? _baseTile : GameObject::Instantiate(_baseTile, tileParent);
            tileObject->SetName("Tile_" + std::to_string(i) + "_" + std::to_string(j));
            tileObject->SetLocalScale(tileScale);
            tileObject->SetLocalPosition({i * w * 0.5f - j * w * 0.5f, i * h * 0.5f + j * h * 0.5f - size * h * 0.5f + 0.4f,
                                          static_cast<float>(i + j - 2 * size)});
            _tileList[static_cast<size_t>(i)].push_back(tileObject->GetComponent<TileController>());
        }
    }
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            TileController* tile = GetTile(i, j);
            if (j + 1 < size) tile->SetNearbyTile(Direction::Upper, GetTile(i, j + 1));
            if (i > 0) tile->SetNearbyTile(Direction::Left, GetTile(i - 1, j));
            if (i + 1 < size) tile->SetNearbyTile(Direction::Right, GetTile(i + 1, j));
            if (j > 0) tile->SetNearbyTile(Direction::Lower, GetTile(i, j - 1));
        }
    }

    GameObject* rideParent = baseRide->GetParent();
    for (int k = 0; k < size * size; ++k) {
        GameObject* rideObject = k == 0 ? baseRide : GameObject::Instantiate(baseRide, rideParent);
        rideObject->SetLocalScale(Vec3::One());
        rideObject->SetLocalPosition(kPoolPosition);
        RideController* ride = rideObject->GetComponent<RideController>();
        ride->SetTierImmediate(0, 0);
        _rideList.push_back(ride);
    }
}

TileController* PlayBoardController::GetTile(int row, int column) const {
    if (row < 0 || column < 0 || row >= _mapSize || column >= _mapSize) return nullptr;
    return _tileList[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

RideController* PlayBoardController::RentRide(int tier) {
    if (_rideList.empty()) {
        Log::Error("BOARD: no idle ride piece left for tier " + std::to_string(tier));
        return nullptr;
    }
    RideController* ride = _rideList.front();
    _rideList.erase(_rideList.begin());
    _lendRideList.push_back(ride);
    ride->SetTierImmediate(tier, GameDataManager::GetSharedInstance().GetSelectedSkinIndex(tier));
    return ride;
}

void PlayBoardController::TurnInRide(RideController* ride) {
    GameObject* rideObject = ride->GetGameObject();
    // A piece may be called back mid-slide or mid-pop (a board rebuilt during a move).
    ride->StopAllSequences();
    Tween::KillAll(rideObject);
    rideObject->SetLocalScale(Vec3::One());
    ride->SetTierImmediate(0, 0);
    rideObject->SetLocalPosition(kPoolPosition);
    ride->SetIsMerged(false);
    ride->SetTargetTile(nullptr);
    std::erase(_lendRideList, ride);
    _rideList.push_back(ride);
}

void PlayBoardController::FixedConstructRide(int row, int column, int tier) {
    TileController* tile = GetTile(row, column);
    if (!tile) {
        Log::Error("BOARD: no tile [" + std::to_string(row) + "][" + std::to_string(column) + "]");
        return;
    }
    FixedConstructRide(tile, tier);
}

void PlayBoardController::FixedConstructRide(TileController* tile, int tier) {
    RideController* ride = RentRide(tier);
    if (!ride) return;
    tile->SetRide(ride, true);
    PlayAppearAnimation(ride);
}

void PlayBoardController::PlayAppearAnimation(RideController* ride) {
    GameObject* rideObject = ride->GetGameObject();
    rideObject->SetLocalScale({0, 0, 0});
    Tween::Scale(rideObject, Vec3::One(), kAppearTime, "easeOutBack");
}

void PlayBoardController::PlayPopAnimation(RideController* ride) { ride->StartSequence(PopSequence(ride)); }

void PlayBoardController::PlayGetSkillPointEffect() {
    if (_skillPointGetEffect) _skillPointGetEffect->Play();
}

void PlayBoardController::MoveTileDirection(Direction dir) {
    for (int k = 0; k < _mapSize; ++k) {
        switch (dir) {
            case Direction::Left: MoveTile(dir, GetTile(0, k)); break;
            case Direction::Right: MoveTile(dir, GetTile(_mapSize - 1, k)); break;
            case Direction::Lower: MoveTile(dir, GetTile(k, 0)); break;
            case Direction::Upper: MoveTile(dir, GetTile(k, _mapSize - 1)); break;
            default: return;
        }
    }
}

void PlayBoardController::MoveTile(Direction dir, TileController* tile) {
    const Direction back = GetOppositeDirection(dir);
    const int topTier = RideManager::GetSharedInstance().GetRideCount();
    // The rides nearest the leading edge settle first, so every ride meets a packed line ahead.
    for (TileController* t = tile; t; t = t->GetNearbyTile(back)) {
        RideController* ride = t->GetRide();
        if (!ride) continue;
        bool isMerged = false;
        ride->SetTargetTile(nullptr);
        TileController* next = nullptr;
        for (TileController* cursor = t; (next = cursor->GetNearbyTile(dir)) != nullptr; cursor = next) {
            RideController* other = next->GetRide();
            if (!other) {
                ++_moveCount;
                ride->SetTargetTile(next);
            } else if (ride->GetTier() >= 1 && ride->GetTier() == other->GetTier() && ride->GetTier() < topTier &&
                       !ride->GetIsMerged() && !other->GetIsMerged()) {
                ++_moveCount;
                ride->SetIsMerged(true);
                PlusOneTier(ride);
                _matchingScore += kMergePointsPerTier * (ride->GetTier() - 1);
                ride->SetTargetTile(next);
                // Logical only: the absorbed piece stays drawn until the turn is settled.
                other->SetTier(0, 0);
                isMerged = true;
            } else {
                break;
            }
        }
        if (TileController* target = ride->GetTargetTile()) {
            t->SetRide(nullptr, false);
            target->SetRide(ride, false);
            ride->StartSequence(SlideSequence(ride, isMerged));
        }
    }
}

Sequence PlayBoardController::SlideSequence(RideController* ride, bool isMerged) {
    const Vec3 targetPosition = ride->GetTargetTile()->GetGameObject()->GetLocalPosition();
    Tween::MoveLocal(ride->GetGameObject(), targetPosition, kSlideTime, "linear");
    if (!_isMoveSound) {
        _isMoveSound = true;
        PlaySfx(SfxType::Move);
    }
    co_await Wait(kShowTierDelay);
    // The tween ends within a rounding error of the tile; stand exactly on it.
    ride->GetGameObject()->SetLocalPosition(targetPosition);
    ride->ApplyTier();
    if (isMerged) {
        if (!_isMergeSound) {
            PlaySfx(static_cast<SfxType>(static_cast<int32_t>(SfxType::Match_0) + _mergeSoundIndex));
            _isMergeSound = true;
            _mergeSoundIndex = (_mergeSoundIndex + 1) % 3;
        }
        co_await PopSequence(ride);
    }
}

Sequence PlayBoardController::PopSequence(RideController* ride) {
    GameObject* rideObject = ride->GetGameObject();
    Tween::Scale(rideObject, {kPopScale, kPopScale, kPopScale}, kPopTime, "easeOutQuad");
    co_await Wait(kPopTime);
    Tween::Scale(rideObject, Vec3::One(), kPopTime, "easeInQuad");
}

bool PlayBoardController::CheckMovable(Direction dir) const {
    Direction step;
    if (dir == Direction::Upper || dir == Direction::Lower) step = Direction::Upper;
    else if (dir == Direction::Left || dir == Direction::Right) step = Direction::Right;
    else return false;
    const int topTier = RideManager::GetSharedInstance().GetRideCount();
    for (int k = 0; k < _mapSize; ++k) {
        TileController* a = step == Direction::Upper ? GetTile(k, 0) : GetTile(0, k);
        for (TileController* b = a->GetNearbyTile(step); b; a = b, b = b->GetNearbyTile(step)) {
            RideController* ra = a->GetRide();
            RideController* rb = b->GetRide();
            if (!ra) return true;
            if (rb && ra->GetTier() < topTier && ra->GetTier() == rb->GetTier()) return true;
            if (!rb) return true;
        }
    }
    return false;
}

void PlayBoardController::PlusOneTier(RideController* ride) {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    const int tier = ride->GetTier() + 1;
    ride->SetTier(tier, data.GetSelectedSkinIndex(tier));
    if (data._playerStat._foundTier < tier) {
        SetRideInfoButtonUI();
        data._playerStat._foundTier = tier;
        data.AddCurrentSkinCount(tier, 0);
        data.SetIsNewSkin(tier, 0, true);
    }
}

void PlayBoardController::ReleaseMergedRides() {
    for (size_t k = _lendRideList.size(); k-- > 0;) {
        RideController* ride = _lendRideList[k];
        ride->SetIsMerged(false);
        ride->SetTargetTile(nullptr);
        if (ride->GetTier() == 0) TurnInRide(ride);
    }
    _isMoveSound = false;
    _isMergeSound = false;
}

bool PlayBoardController::LayOutRides(const std::vector<int32_t>& tierList) {
    const size_t cellCount = static_cast<size_t>(_mapSize) * static_cast<size_t>(_mapSize);
    if (!IsBuilt() || tierList.size() != cellCount) {
        Log::Error("BOARD: a layout needs " + std::to_string(cellCount) + " tiers, got " +
                   std::to_string(tierList.size()));
        return false;
    }
    const int topTier = RideManager::GetSharedInstance().GetRideCount();
    for (size_t k = 0; k < cellCount; ++k) {
        if (tierList[k] < 0 || tierList[k] > topTier) {
            Log::Error("BOARD: layout position " + std::to_string(k) + " has tier " + std::to_string(tierList[k]) +
                       ", outside 0 to " + std::to_string(topTier));
            return false;
        }
    }
    for (size_t k = _lendRideList.size(); k-- > 0;) TurnInRide(_lendRideList[k]);
    for (auto& row : _tileList)
        for (TileController* tile : row) tile->SetRide(nullptr, false);
    for (size_t k = 0; k < cellCount; ++k) {
        if (tierList[k] == 0) continue;
        RideController* ride = RentRide(tierList[k]);
        if (!ride) return false;
        GetTile(static_cast<int>(k) / _mapSize, static_cast<int>(k) % _mapSize)->SetRide(ride, true);
    }
    return true;
}

std::vector<int32_t> PlayBoardController::GetBoardTiers() const {
    std::vector<int32_t> tiers;
    tiers.reserve(static_cast<size_t>(_mapSize * _mapSize));
    for (const auto& row : _tileList)
        for (const TileController* tile : row) tiers.push_back(tile->GetRide() ? tile->GetRide()->GetTier() : 0);
    return tiers;
}

void PlayBoardController::PlaySfx(SfxType type) {
    if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance) audio->PlaySfx(type);
}

void PlayBoardController::SetRideInfoButtonUI() {
    if (PlaySceneUIController* screen = PlaySceneUIController::_sharedInstance) screen->SetRideInfoButtonUI();
}

void PlayBoardController::LoadPrevData() { GameDataManager::GetSharedInstance().LoadPrevData(); }
