#include "board/PlayBoardController.h"

#include <algorithm>
#include <string>

#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/ItemType.h"
#include "board/PeopleController.h"
#include "board/PlayBoardListener.h"
#include "board/PlaySceneManager.h"
#include "board/RideController.h"
#include "board/TileController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/util/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/util/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Tween.h"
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
constexpr int kFirstPeopleCreateScore = 100;
constexpr int kFirstSpecialPeopleCreateScore = 170;
constexpr int kStartAdMinFoundTier = 5;  // the start ad offer needs a found tier above 4
constexpr float kResultBoardY = -2.5f;
constexpr float kResultMoveTime = 0.5f;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
PlayBoardListener& Screens() { return PlayBoardListener::Get(); }

// Below the board first, then among the scene's roots.
GameObject* FindNear(const GameObject* board, const char* path) {
    if (GameObject* found = board->Find(path)) return found;
    return GameObject::FindGlobal(path);
}
}  // namespace

void PlayBoardController::Awake() {
    _sharedInstance = this;
    GameObject* self = GetGameObject();
    TileController* baseTile = self->RequireComponent<TileController>(kBaseTilePath);
    _baseTile = baseTile ? baseTile->GetGameObject() : nullptr;
    _peopleAnchor = self->RequireObject(kPeopleAnchorPath);
    // Every tile is copied from the template later, so they all share its season look.
    if (baseTile) baseTile->SetTileSprite(GetSeasonIndex());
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
    // Both may stand below the board or among the scene's roots; by Start each must be there.
    GameObject* self = GetGameObject();
    if (!_skillPointGetEffect) {
        GameObject* effect = FindNear(self, kSkillPointEffectPath);
        _skillPointGetEffect = effect ? effect->GetComponent<ParticleEmitter>() : nullptr;
        if (!_skillPointGetEffect && isChecked)
            self->ReportMissingBinding(kSkillPointEffectPath, effect ? ParticleEmitter::kTypeName : "");
    }
    if (!_resultEffectObj) {
        _resultEffectObj = FindNear(self, kResultEffectPath);
        if (_resultEffectObj) ApplySeasonToResultBackground(GetSeasonIndex());
        else if (isChecked) self->ReportMissingBinding(kResultEffectPath, "");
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
    RideController* baseRideController = GetGameObject()->RequireComponent<RideController>(kBaseRidePath);
    GameObject* baseRide = baseRideController ? baseRideController->GetGameObject() : nullptr;
    if (size < 1 || !_baseTile || !baseRide) {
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
    // A pending Cleaner never touches a piece that has left the board since (it may be lent
    // again as another ride).
    std::erase(_cleanerRideList, ride);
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
        TesselAudioManager::Cue(SfxType::Move);
    }
    co_await Wait(kShowTierDelay);
    // The tween ends within a rounding error of the tile; stand exactly on it.
    ride->GetGameObject()->SetLocalPosition(targetPosition);
    ride->ApplyTier();
    if (isMerged) {
        if (!_isMergeSound) {
            TesselAudioManager::Cue(static_cast<SfxType>(static_cast<int32_t>(SfxType::Match_0) + _mergeSoundIndex));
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
    const int tier = ride->GetTier() + 1;
    ride->SetTier(tier, GameDataManager::GetSharedInstance().GetSelectedSkinIndex(tier));
    RecordFoundTier(tier);
}

void PlayBoardController::RecordFoundTier(int tier) {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    if (data._playerStat._foundTier >= tier) return;
    Screens().OnNewRideFound();
    data._playerStat._foundTier = tier;
    data.AddCurrentSkinCount(tier, 0);
    data.SetIsNewSkin(tier, 0, true);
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

void PlayBoardController::LoadPrevData() { GameDataManager::GetSharedInstance().LoadPrevData(); }

// --- Turn settlement and board rebuilds ---------------------------------------------------------

void PlayBoardController::Respawn(int respawnTier) {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    PlayerStatistics& record = data._playerStat;
    const RideManager& catalogue = RideManager::GetSharedInstance();
    const float maxSkillPoint = static_cast<float>(Constants::_maxSkillPointValue);

    // The merged-away pieces leave first; the survivors then yield in the same order, last to
    // first, as one pass over the lent list would.
    ReleaseMergedRides();
    for (size_t k = _lendRideList.size(); k-- > 0;) {
        RideController* ride = _lendRideList[k];
        const int tier = ride->GetTier();
        const int skinIndex = data.GetSelectedSkinIndex(tier);
        const int level = data.GetSkinLevelIndex(tier, skinIndex);
        _currentMaxTier = std::max(_currentMaxTier, tier);
        if (record._skillPoint < maxSkillPoint) {
            float skillPoint = catalogue.GetRideSkillPoint(tier, skinIndex, level);
            if (record._isFeverMode) skillPoint *= 2;
            AddSkillPoint(skillPoint);
            PlayGetSkillPointEffect();
        }
        if (Random::Value() < catalogue.GetRideFeePercentage(tier, skinIndex, level)) {
            const Vec3 position = ride->GetGameObject()->GetWorldPosition();
            EffectManager& effects = EffectManager::GetSharedInstance();
            if (record._isFeverMode) {
                record._coin += 2;
                effects.PlayCoinEffect(position - Vec3{kFeverCoinOffset, 0, 0}, 0);
                effects.PlayCoinEffect(position + Vec3{kFeverCoinOffset, 0, 0}, kFeverSecondCoinDelay);
            } else {
                record._coin += 1;
                effects.PlayCoinEffect(position, 0);
            }
        }
    }

    RandomConstructRide(respawnTier);
    _score += _matchingScore;
    Screens().OnPopulationChanged(_score);
    if (record._bestScore < _score) {
        record._bestScore = _score;
        Screens().OnBestPopulationChanged(record._bestScore);
    }
    Screens().OnCoinChanged(record._coin);
    _matchingScore = 0;
    _isMoveSound = false;
    _isMergeSound = false;
    SaveCurrentRideState();
    data.SaveProgress();  // kept as it is made: a kill loses at most the turn under way

    PruneVisitorLists();
    PeopleController::CheckPeopleEntrance(_score, _peopleCreateScore, _peopleList);
    PeopleController::CheckSpecialPeopleEntrance(_score, _currentMaxTier, _specialPeopleCreateScore, _specialPeopleList);
}

RideController* PlayBoardController::RandomConstructRide(int tier) {
    std::vector<TileController*> freeTileList;
    for (const auto& row : _tileList)
        for (TileController* tile : row)
            if (!tile->GetRide()) freeTileList.push_back(tile);
    if (freeTileList.empty()) {
        // A late start ride (an ad-paid one) may find the board full.
        Log::Info("BOARD: no free tile for a new ride of tier " + std::to_string(tier) + "; none placed");
        return nullptr;
    }
    TileController* tile = freeTileList[static_cast<size_t>(Random::Range(0, static_cast<int>(freeTileList.size())))];
    RideController* ride = RentRide(tier);
    if (!ride) return nullptr;
    tile->SetRide(ride, true);
    PlayAppearAnimation(ride);
    RecordFoundTier(tier);
    return ride;
}

void PlayBoardController::TutorialRespawn(int row, int column) {
    ReleaseMergedRides();
    FixedConstructRide(row, column, 1);
}

void PlayBoardController::ClearRides() {
    for (size_t k = _lendRideList.size(); k-- > 0;) TurnInRide(_lendRideList[k]);
    for (auto& row : _tileList)
        for (TileController* tile : row) tile->SetRide(nullptr, false);
}

void PlayBoardController::RegenerateBoard() {
    if (!IsBuilt()) {
        // Nothing could be laid out, and the saved game must not be taken for a damaged one.
        Log::Error("BOARD: RegenerateBoard before the board was built; ignored");
        return;
    }
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.EnsurePlayerStatistics();
    PlayerStatistics& record = data._playerStat;
    StopSequence(_cleanerHandle);
    StopSequence(_startSequenceHandle);
    _cleanerHandle = _startSequenceHandle = {};
    _cleanerRideList.clear();

    PruneVisitorLists();
    for (size_t k = _peopleList.size(); k-- > 0;) RemovePeople(_peopleList[k]);
    for (size_t k = _specialPeopleList.size(); k-- > 0;) RemoveSpecialPeople(_specialPeopleList[k]);
    ClearRides();
    for (RideController* ride : _rideList) ride->SetTierImmediate(0, 0);
    _matchingScore = 0;

    PrevData& history = data._prevData;
    // Without the tutorial's screen the board would stay empty for good: the game goes on as if
    // the tutorial had been cleared (the record keeps it due for a scene that has it).
    const bool isTutorialDue = !record._isTutorialClear && Screens().HasFirstPlayTutorial();
    if (!record._isTutorialClear && !isTutorialDue)
        Log::Info("BOARD: no first-play tutorial in the scene; the game starts without it");
    bool isResumed = false;
    if (isTutorialDue) {
        _startSequenceHandle = StartSequence(DelayTutorialOn());
    } else if (!history._prevRideIndexList.empty()) {
        isResumed = LayOutRides(history._prevRideIndexList.back());
        if (isResumed) {
            _score = history._prevScoreList.empty() ? 0 : history._prevScoreList.back();
            _peopleCreateScore = PeopleController::GetResumePeopleCreateScore(_score);
            _specialPeopleCreateScore = PeopleController::GetResumeSpecialPeopleCreateScore(_score);
            Screens().OnPopulationChanged(_score);
            Screens().ShowSkillGauge(record._skillPoint);
        } else {
            Log::Error("BOARD: the saved board cannot be laid out; its history is cleared and a new game starts");
            ClearRides();
            data.ClearPrevData();
        }
    }
    if (!isTutorialDue && !isResumed) {
        _score = 0;
        _peopleCreateScore = kFirstPeopleCreateScore;
        _specialPeopleCreateScore = kFirstSpecialPeopleCreateScore;
        record._skillPoint = 0;
        Screens().ShowSkillGauge(0);
        RandomConstructRide(1);
        RandomConstructRide(1);
        SaveCurrentRideState();
        if (!record._isGatchTutorial) _startSequenceHandle = StartSequence(DelayGatchaTutorial());
        else if (record._isBoostTutorial) _startSequenceHandle = StartSequence(DelayStartAdPopup());
        else _startSequenceHandle = StartSequence(DelayBoostTutorial());
    }

    ShowCounters();
    _matchingScore = 0;
    _currentMaxTier = 0;
    RefreshItemButtons();
}

// --- Undo history -------------------------------------------------------------------------------

void PlayBoardController::SaveCurrentRideState() {
    PrevData& history = GameDataManager::GetSharedInstance()._prevData;
    history._prevRideIndexList.push_back(GetBoardTiers());
    history._prevScoreList.push_back(_score);
    while (history._prevRideIndexList.size() > static_cast<size_t>(kMaxPrevStateCount)) {
        history._prevRideIndexList.erase(history._prevRideIndexList.begin());
        if (!history._prevScoreList.empty()) history._prevScoreList.erase(history._prevScoreList.begin());
    }
}

int PlayBoardController::GetPrevStateCount() const {
    return static_cast<int>(GameDataManager::GetSharedInstance()._prevData._prevRideIndexList.size());
}

void PlayBoardController::UndoPlayBoard() {
    // An Undo while the Cleaner is still under way steps back over the Cleaner.
    FinishPendingCleaner();
    PrevData& history = GameDataManager::GetSharedInstance()._prevData;
    const size_t count = history._prevRideIndexList.size();
    if (count < 2) return;
    if (!LayOutRides(history._prevRideIndexList[count - 2])) return;  // logged; the board stays
    // A swipe still waiting for its settlement is taken back with the board it changed.
    _matchingScore = 0;
    history._prevRideIndexList.pop_back();
    // The second-to-last population goes, so the last one stays the population shown.
    const size_t scoreIndex = history._prevRideIndexList.size() - 1;
    if (scoreIndex < history._prevScoreList.size())
        history._prevScoreList.erase(history._prevScoreList.begin() + static_cast<std::ptrdiff_t>(scoreIndex));
    TesselAudioManager::Cue(SfxType::Back);
}

// --- Items --------------------------------------------------------------------------------------

void PlayBoardController::ClearTier1_Tier2() {
    StartInputPause();
    std::vector<RideController*> rideList;
    for (size_t k = _lendRideList.size(); k-- > 0;) {
        RideController* ride = _lendRideList[k];
        if (ride->GetTier() != 1 && ride->GetTier() != 2) continue;
        EffectManager::GetSharedInstance().PlayCleanerEffect(ride->GetGameObject()->GetWorldPosition());
        rideList.push_back(ride);
    }
    StopSequence(_cleanerHandle);
    _cleanerRideList = std::move(rideList);
    _cleanerHandle = StartSequence(CleanerSequence());
}

Sequence PlayBoardController::CleanerSequence() {
    co_await Wait(kItemDelay);
    _cleanerHandle = {};
    RemoveCleanedRides();
}

void PlayBoardController::FinishPendingCleaner() {
    if (!_cleanerHandle.IsValid()) return;
    StopSequence(_cleanerHandle);
    _cleanerHandle = {};
    RemoveCleanedRides();
}

void PlayBoardController::RemoveCleanedRides() {
    const std::vector<RideController*> rideList = std::move(_cleanerRideList);
    _cleanerRideList.clear();
    for (RideController* ride : rideList) {
        if (std::find(_lendRideList.begin(), _lendRideList.end(), ride) == _lendRideList.end()) continue;
        if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
        TurnInRide(ride);
    }
    SaveCurrentRideState();
}

bool PlayBoardController::CheckPossibleClearItem() const {
    bool hasLow = false, hasHigh = false;
    for (const RideController* ride : _lendRideList) {
        if (ride->GetTier() == 1 || ride->GetTier() == 2) hasLow = true;
        if (ride->GetTier() > 2) hasHigh = true;
    }
    return hasLow && hasHigh;
}

bool PlayBoardController::CheckPossibleHammerItem() const { return _lendRideList.size() >= 2; }

void PlayBoardController::SetTileLook(TileController* tile, bool isAddressed, bool isLabelShown) {
    const Color color = isAddressed ? kWhite : kGrey;
    tile->SetTileColor(color);
    if (RideController* ride = tile->GetRide()) {
        ride->SetRideColor(color);
        ride->SetOnOffTierText(isLabelShown);
    }
}

void PlayBoardController::SetOnPlusItemBoard() {
    for (const auto& row : _tileList) {
        for (TileController* tile : row) {
            const RideController* ride = tile->GetRide();
            const bool isAddressed = ride && ride->GetTier() >= 1 && ride->GetTier() <= Constants::_magicStickMaxTier;
            SetTileLook(tile, isAddressed, true);
        }
    }
}

void PlayBoardController::SetOnHammerItemBoard() {
    for (const auto& row : _tileList) {
        for (TileController* tile : row) {
            const RideController* ride = tile->GetRide();
            const bool isAddressed = ride && ride->GetTier() > 0;
            SetTileLook(tile, isAddressed, isAddressed);
        }
    }
}

void PlayBoardController::SetOffMode() {
    for (const auto& row : _tileList)
        for (TileController* tile : row) tile->SetTileColor(kWhite);
    for (const auto* list : {&_lendRideList, &_rideList}) {
        for (RideController* ride : *list) {
            ride->SetRideColor(kWhite);
            ride->SetOnOffTierText(false);
        }
    }
}

void PlayBoardController::DestroyRide(RideController* ride) {
    if (!ride || std::find(_lendRideList.begin(), _lendRideList.end(), ride) == _lendRideList.end()) {
        Log::Error("BOARD: DestroyRide on a piece that is not on the board; ignored");
        return;
    }
    TileController* tile = ride->GetTile();
    TurnInRide(ride);
    if (tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
}

void PlayBoardController::SortBuilding() {
    std::stable_sort(_lendRideList.begin(), _lendRideList.end(),
                     [](const RideController* a, const RideController* b) { return a->GetTier() < b->GetTier(); });
    for (RideController* ride : _lendRideList)
        if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);

    TileController* cursor = GetTile(_mapSize - 1, _mapSize - 1);
    Direction heading = Direction::Left;
    for (size_t k = _lendRideList.size(); k-- > 0 && cursor;) {
        RideController* ride = _lendRideList[k];
        cursor->SetRide(ride, true);
        PlayPopAnimation(ride);
        if (TileController* next = cursor->GetNearbyTile(heading)) {
            cursor = next;
        } else {
            heading = GetOppositeDirection(heading);
            cursor = cursor->GetNearbyTile(Direction::Lower);
        }
    }
    SaveCurrentRideState();
}

void PlayBoardController::ClearAllRide() {
    StartInputPause();
    for (size_t k = _lendRideList.size(); k-- > 0;) {
        RideController* ride = _lendRideList[k];
        if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
        TurnInRide(ride);
    }
}

void PlayBoardController::SetRideSkinState(int tier, int skinIndex) {
    for (RideController* ride : _lendRideList)
        if (ride->GetTier() == tier) ride->SetTierImmediate(tier, skinIndex);
}

void PlayBoardController::StartInputPause() { StartSequence(InputPauseSequence()); }

Sequence PlayBoardController::InputPauseSequence() {
    SetOnOffInput(false);
    co_await Wait(kItemDelay);
    TesselAudioManager::Cue(SfxType::Clear);
    SetOnOffInput(true);
}

void PlayBoardController::SetOnOffInput(bool isEnabled) {
    if (PlaySceneManager* scene = PlaySceneManager::_sharedInstance) scene->SetOnOffInput(isEnabled);
}

// --- Saving -------------------------------------------------------------------------------------

void PlayBoardController::SavePrevTileData() {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.SavePrevData();
    data.SaveData(false);
}

void PlayBoardController::OnApplicationPause(bool paused) {
    if (!paused) return;
    // The tutorial's scripted board is no game to resume.
    if (Screens().IsFirstPlayTutorialOnScreen()) return;
    SavePrevTileData();
}

// --- Start sequences ----------------------------------------------------------------------------

void PlayBoardController::SetOnStartAdPopup() { StartSequence(DelayStartAdPopup()); }

Sequence PlayBoardController::DelayTutorialOn() {
    co_await Wait(kItemDelay);
    Screens().OpenFirstPlayTutorial();
}

Sequence PlayBoardController::DelayGatchaTutorial() {
    co_await Wait(kItemDelay);
    const bool isBoostTutorial = Record()._isBoostTutorial;
    Screens().OpenGatchaTutorial();
    co_await WaitUntil([] { return Screens().IsPlayTabShown(); });
    co_await Wait(kItemDelay);
    if (isBoostTutorial) co_await DelayStartAdPopup();
    else Screens().OpenBoostTutorial();
}

Sequence PlayBoardController::DelayBoostTutorial() {
    co_await Wait(kItemDelay);
    Screens().OpenBoostTutorial();
}

Sequence PlayBoardController::DelayStartAdPopup() {
    if (Record()._foundTier < kStartAdMinFoundTier) co_return;
    co_await Wait(kItemDelay);
    Screens().OpenStartAdOffer();
}

// --- Visitors and the result --------------------------------------------------------------------

void PlayBoardController::PruneVisitorLists() {
    std::vector<PeopleController*> liveList;
    if (_peopleAnchor)
        for (const auto& child : _peopleAnchor->GetChildren())
            if (!child->IsDestroyed())
                if (auto* people = child->GetComponent<PeopleController>()) liveList.push_back(people);
    // Only pointer values are compared: a figure already deleted is never dereferenced. Each
    // live visitor is kept once.
    std::vector<PeopleController*> keptList;
    auto isGone = [&](PeopleController* people) {
        if (std::find(liveList.begin(), liveList.end(), people) == liveList.end()) return true;
        if (std::find(keptList.begin(), keptList.end(), people) != keptList.end()) return true;
        keptList.push_back(people);
        return false;
    };
    std::erase_if(_peopleList, isGone);
    std::erase_if(_specialPeopleList, isGone);
}

const std::vector<PeopleController*>& PlayBoardController::GetPeopleList() {
    PruneVisitorLists();
    return _peopleList;
}

const std::vector<PeopleController*>& PlayBoardController::GetSpecialPeopleList() {
    PruneVisitorLists();
    return _specialPeopleList;
}

void PlayBoardController::RemovePeople(PeopleController* people) {
    std::erase(_peopleList, people);
    if (people) GameObject::Destroy(people->GetGameObject());
}

void PlayBoardController::RemoveSpecialPeople(PeopleController* people) {
    if (!people) return;
    people->CoinSoundOff();
    std::erase(_specialPeopleList, people);
    GameObject::Destroy(people->GetGameObject());
}

void PlayBoardController::SetResultPeople() {
    PruneVisitorLists();
    PeopleController::SetResultPeople(_score, _peopleList, _specialPeopleList);
}

void PlayBoardController::SetOnOffResultActionObj(bool isOn) {
    GameObject* boardObject = GetGameObject();
    if (_resultEffectObj) {
        _resultEffectObj->SetActive(isOn);
        if (isOn)
            if (GameObject* set = _resultEffectObj->Find("SET"))
                if (auto* player = set->GetComponent<AnimationPlayer>()) player->Play("Direction_Result");
    }
    Tween::KillAll(boardObject);
    if (isOn) {
        Vec3 target = boardObject->GetLocalPosition();
        target.y = kResultBoardY;
        Tween::MoveLocal(boardObject, target, kResultMoveTime, "easeInOutQuad");
    } else {
        boardObject->SetLocalPosition({0, 0, 0});
    }
}

// --- Other screens ------------------------------------------------------------------------------

float PlayBoardController::AddRecordSkillPoint(float skillPoint) {
    PlayerStatistics& record = Record();
    record._skillPoint = std::min(record._skillPoint + skillPoint, static_cast<float>(Constants::_maxSkillPointValue));
    return record._skillPoint;
}

void PlayBoardController::AddSkillPoint(float skillPoint) {
    if (!Screens().AddSkillPoint(skillPoint)) Screens().OnSkillPointChanged(AddRecordSkillPoint(skillPoint));
}

void PlayBoardController::RefreshItemButtons() { Screens().RefreshItemButtons(); }

void PlayBoardController::ShowCounters() {
    Screens().OnPopulationChanged(_score);
    Screens().OnCoinChanged(Record()._coin);
}
