#include "board/PlayBoardController.h"

#include <algorithm>
#include <string>

#include "board/BoardStartSequence.h"
#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/ItemAvailability.h"
#include "board/ItemType.h"
#include "board/PeopleController.h"
#include "board/PlayBoardListener.h"
#include "board/PlaySceneCommands.h"
#include "board/PlayingTutorialSchedule.h"
#include "board/RandomSource.h"
#include "board/RideController.h"
#include "board/SkillPointGauge.h"
#include "board/TileController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "data/RecordCounter.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Assert.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PlayBoardController)

namespace {
constexpr const char* kBaseTilePath = "TileAnchor/Tile";
constexpr const char* kBaseRidePath = "RideAnchor/Ride";
constexpr const char* kPeopleAnchorPath = "PeopleAnchor";
constexpr const char* kSkillPointEffectPath = "Fx_Move_and_GetSkillPoint/Body";
constexpr const char* kResultEffectPath = "Fx_Direction_ResultBackground";
constexpr float kResultBoardY = -2.5f;
constexpr float kResultMoveTime = 0.5f;
constexpr float kTabSlideDistance = 5.0f;  // world units
constexpr float kTabSlideTime = 0.5f;      // seconds

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
PlayBoardListener& Screens() { return PlayBoardListener::GetSharedInstance(); }

// Below the board first, then among the scene's roots.
GameObject* FindNear(const GameObject* board, const char* path) {
    if (GameObject* found = board->Find(path)) return found;
    return GameObject::FindGlobal(path);
}
}  // namespace

void PlayBoardController::Awake() {
    _sharedInstance = this;
    OfferVisitorHost();
    _items.SetHost(*this);
    GameObject* self = GetGameObject();
    TileController* baseTile = self->RequireComponent<TileController>(kBaseTilePath);
    _baseTile = baseTile ? baseTile->GetGameObject() : nullptr;
    _visitors.SetAnchor(self->RequireObject(kPeopleAnchorPath));
    // Every tile is copied from the template later, so they all share its season look.
    if (baseTile) baseTile->SetTileSprite(GetSeasonIndex());
    LoadPrevData();
    FindEffects(false);
}

void PlayBoardController::Start() {
    // Effects placed as scene roots after the board were not there yet when it woke.
    FindEffects(true);
}

// Drives the slides and pops of the pieces. Advance reports through its second argument that a
// merge came into view during this frame, so the merge sound follows the picture and not the
// swipe.
void PlayBoardController::Update() {
    if (_slideAnimator.GetCount() == 0) return;
    bool isMergeShown = false;
    _slideAnimator.Advance(Time::GetDeltaTime(), isMergeShown);
    if (isMergeShown) PlayMergeSfx();
}

void PlayBoardController::SetRandomSource(RandomSource* random) {
    _random = random ? random : &RandomSource::GetSharedInstance();
}

void PlayBoardController::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
    WithdrawVisitorHost();
}

// Called from Awake without a report and from Start with one. What the first call found is kept,
// so the second call searches just for what is still absent.
void PlayBoardController::FindEffects(bool isChecked) {
    // Both may stand below the board or among the scene's roots; by Start each must be there.
    GameObject* self = GetGameObject();
    if (!_skillPointGetEffect) {
        GameObject* effect = FindNear(self, kSkillPointEffectPath);
        _skillPointGetEffect = effect ? effect->GetComponent<ParticleEmitter>() : nullptr;
        // The type name is passed when the object exists but lacks the emitter, and an empty name
        // when the object itself is absent, so the report tells the two cases apart.
        if (!_skillPointGetEffect && isChecked)
            self->ReportMissingBinding(kSkillPointEffectPath, effect ? ParticleEmitter::kTypeName : "");
    }
    if (!_resultEffectObj) {
        _resultEffectObj = FindNear(self, kResultEffectPath);
        if (_resultEffectObj) ApplySeasonToResultBackground(GetSeasonIndex());
        else if (isChecked) self->ReportMissingBinding(kResultEffectPath, "");
    }
}

// Returns 1 for November, December and January and 0 for the other months, February included. The
// clock is read at the call, so tiles and result background take the season in which the board
// woke or started.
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
        // The path must end in "_0" or "_1" for the swap: "x_0" becomes "x_1" in winter and stays
        // as it is otherwise. Pictures without such an ending keep their sprite, and the length
        // check keeps the index size - 2 in range.
        if (path.size() < 2 || path[path.size() - 2] != '_' || (path.back() != '0' && path.back() != '1')) continue;
        path.back() = static_cast<char>('0' + seasonIndex);
        renderer->SetSprite(Sprite::Get(path));
    }
}

void PlayBoardController::InitBoard(int size) {
    QUILLBY_ASSERT(!IsBuilt(), "InitBoard(" + std::to_string(size) + ") on a board already built");
    if (IsBuilt()) return;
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
            tileObject->SetLocalPosition({i * w * 0.5f - j * w * 0.5f,
                                          i * h * 0.5f + j * h * 0.5f - size * h * 0.5f + 0.4f,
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
        _pieceList.push_back(ride);
    }
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            _cellTileList.push_back(GetTile(i, j));
            _cellPositionList.push_back(_cellTileList.back()->GetGameObject()->GetLocalPosition());
        }
    // Every list a move or a settlement fills is sized once here.
    const size_t pieceCount = _pieceList.size();
    _rideList.reserve(pieceCount);
    _lendRideList.reserve(pieceCount);
    _moveList.Reserve(static_cast<int>(pieceCount));
    _settlement._releasedPieceList.reserve(pieceCount);
    _settlement._coinPieceList.reserve(pieceCount);
    _slideAnimator.Reserve(pieceCount);
    _model.Init(size, RideManager::GetSharedInstance().GetRideCount());
    SyncPieceLists();
}

// Rebuilds the idle and lent lists from the model, in the model's order. It must follow each
// change that rents, returns or rearranges pieces; entry k of _lendRideList then belongs to entry
// k of the model's lent list, on which SortBuilding relies.
void PlayBoardController::SyncPieceLists() {
    _rideList.clear();
    for (int16_t piece : _model.GetIdlePieceList()) _rideList.push_back(_pieceList[static_cast<size_t>(piece)]);
    _lendRideList.clear();
    for (int16_t piece : _model.GetLendPieceList()) _lendRideList.push_back(_pieceList[static_cast<size_t>(piece)]);
}

int PlayBoardController::GetPieceIndex(const RideController* ride) const {
    auto it = std::find(_pieceList.begin(), _pieceList.end(), ride);
    return it == _pieceList.end() ? -1 : static_cast<int>(it - _pieceList.begin());
}

int PlayBoardController::GetCellOf(const TileController* tile) const {
    auto it = std::find(_cellTileList.begin(), _cellTileList.end(), tile);
    return it == _cellTileList.end() ? -1 : static_cast<int>(it - _cellTileList.begin());
}

TileController* PlayBoardController::GetTile(int row, int column) const {
    if (row < 0 || column < 0 || row >= _mapSize || column >= _mapSize) return nullptr;
    return _tileList[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

RideController* PlayBoardController::RentRide(TileController* tile, int tier) {
    const int cell = GetCellOf(tile);
    const int piece = cell < 0 ? BoardModel::kNoPiece : _model.RentPiece(cell, tier);
    // The pool holds a piece per cell, so a cell on the board always finds one.
    QUILLBY_ASSERT(piece != BoardModel::kNoPiece, "no idle ride piece left for tier " + std::to_string(tier));
    if (piece == BoardModel::kNoPiece) return nullptr;
    SyncPieceLists();
    RideController* ride = _pieceList[static_cast<size_t>(piece)];
    ride->SetTierImmediate(tier, GameDataManager::GetSharedInstance().GetSelectedSkinIndex(tier));
    return ride;
}

// Returns a piece to the model, resets its figure and renews the lists. The tile is not told, so
// callers also clear it where it still holds this piece. Loops over _lendRideList must allow for
// the list being rebuilt inside this call.
void PlayBoardController::TurnInRide(RideController* ride) {
    _model.TurnInPiece(GetPieceIndex(ride));
    ParkRide(ride);
    SyncPieceLists();
}

void PlayBoardController::ParkRide(RideController* ride) {
    GameObject* rideObject = ride->GetGameObject();
    // A piece may be called back mid-slide or mid-pop (a board rebuilt during a move).
    ride->StopAllSequences();
    _slideAnimator.Stop(ride);
    Tween::KillAll(rideObject);
    rideObject->SetLocalScale(Vec3::One());
    ride->SetTierImmediate(0, 0);
    rideObject->SetLocalPosition(kPoolPosition);
    ride->SetIsMerged(false);
    ride->SetTargetTile(nullptr);
    // A pending Cleaner never touches a piece that has left the board since (it may be lent
    // again as another ride).
    _items.ForgetRide(ride);
}

void PlayBoardController::FixedConstructRide(int row, int column, int tier) {
    TileController* tile = GetTile(row, column);
    QUILLBY_ASSERT(tile, "no tile [" + std::to_string(row) + "][" + std::to_string(column) + "]");
    if (!tile) return;
    FixedConstructRide(tile, tier);
}

void PlayBoardController::FixedConstructRide(TileController* tile, int tier) {
    RideController* ride = RentRide(tile, tier);
    if (!ride) return;
    tile->SetRide(ride, true);
    PlayAppearAnimation(ride);
}

void PlayBoardController::PlayAppearAnimation(RideController* ride) {
    GameObject* rideObject = ride->GetGameObject();
    // Grows the new piece from nothing to full size. If the piece is parked during the growth,
    // ParkRide ends the tween and restores scale 1, so it does not come back shrunken.
    rideObject->SetLocalScale({0, 0, 0});
    Tween::Scale(rideObject, Vec3::One(), kAppearTime, "easeOutBack");
}

void PlayBoardController::PlayPopAnimation(RideController* ride) { _slideAnimator.StartPop(ride); }

void PlayBoardController::PlayGetSkillPointEffect() {
    // Playing it again while it plays would pile a new burst on the last one.
    if (!_skillPointGetEffect || _skillPointGetEffect->IsAlive()) return;
    _skillPointGetEffect->Play();
    EffectManager::GetSharedInstance().PlayTurnSkillPointEffect(
        _skillPointGetEffect->GetGameObject()->GetWorldPosition());
}

void PlayBoardController::BackgroundMoveAnimation(TabState tabState) {
    float x = 0;
    if (tabState == TabState::MyRide) x = kTabSlideDistance;
    else if (tabState == TabState::Gatcha || tabState == TabState::Setting) x = -kTabSlideDistance;
    GameObject* boardObject = GetGameObject();
    Vec3 target = boardObject->GetLocalPosition();
    target.x = x;
    Tween::KillAll(boardObject);  // a tab chosen mid-slide slides on from where the board is
    Tween::MoveLocal(boardObject, target, kTabSlideTime, "easeOutExpo");
}

void PlayBoardController::MoveTileDirection(Direction dir) {
    if (!IsBuilt()) return;
    _model.SetTopTier(RideManager::GetSharedInstance().GetRideCount());
    const BoardModel::MoveSummary summary = _model.Move(dir, &_moveList);
    _moveCount += summary._steps;
    if (_moveList.IsEmpty()) return;
    // Only the pieces that moved are touched, in the order the rule moved them.
    RideController* const* pieces = _pieceList.data();
    TileController* const* tiles = _cellTileList.data();
    const Vec3* positions = _cellPositionList.data();
    GameDataManager& data = GameDataManager::GetSharedInstance();
    for (const BoardModel::PieceMove& move : _moveList) {
        RideController* ride = pieces[move._piece];
        TileController* target = tiles[move._toCell];
        if (move._isMerged) {
            // Logical only: the absorbed piece stays drawn until the turn is settled.
            pieces[move._absorbedPiece]->SetTier(0, 0);
            ride->SetIsMerged(true);
            ride->SetTier(move._newTier, data.GetSelectedSkinIndex(move._newTier));
        }
        ride->SetTargetTile(target);
        tiles[move._fromCell]->SetRide(nullptr, false);
        target->SetRide(ride, false);
        _slideAnimator.StartSlide(ride, positions[move._toCell], move._isMerged);
    }
    if (TurnSettlement::RecordMergedTier(data, _model)) Screens().OnNewRideFound();
    if (!_isMoveSound) {
        _isMoveSound = true;
        TesselAudioManager::Cue(SfxType::Move);
    }
}

// The first merge that comes into view in a turn sounds and further ones stay silent until the
// flag is lowered. The sound changes from turn to turn through Match_0 and the two values after
// it: index 0, 1, 2, then (2 + 1) % 3 = 0. The three enum values must therefore stay consecutive.
void PlayBoardController::PlayMergeSfx() {
    if (_isMergeSound) return;
    TesselAudioManager::Cue(static_cast<SfxType>(static_cast<int32_t>(SfxType::Match_0) + _mergeSoundIndex));
    _isMergeSound = true;
    _mergeSoundIndex = (_mergeSoundIndex + 1) % 3;
}

bool PlayBoardController::CheckMovable(Direction dir) const { return IsBuilt() && _model.CheckMovable(dir); }

void PlayBoardController::PlusOneTier(RideController* ride) {
    const int tier = ride->GetTier() + 1;
    // The model is told only while the tile still holds this piece; otherwise the raise is shown
    // and recorded without touching a cell that may belong to another ride.
    if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) _model.SetTier(GetCellOf(tile), tier);
    ShowRaisedTier(ride, tier);
}

void PlayBoardController::ShowRaisedTier(RideController* ride, int tier) {
    ride->SetTier(tier, GameDataManager::GetSharedInstance().GetSelectedSkinIndex(tier));
    RecordFoundTier(tier);
}

void PlayBoardController::RecordFoundTier(int tier) {
    if (TurnSettlement::RecordFoundTier(GameDataManager::GetSharedInstance(), tier)) Screens().OnNewRideFound();
}

void PlayBoardController::ReleaseMergedRides() {
    _settlement._releasedPieceList.clear();
    _model.ReleaseMerged(&_settlement._releasedPieceList);
    ShowReleasedRides();
}

void PlayBoardController::ShowReleasedRides() {
    for (int16_t piece : _settlement._releasedPieceList) ParkRide(_pieceList[static_cast<size_t>(piece)]);
    SyncPieceLists();
    for (RideController* ride : _lendRideList) {
        ride->SetIsMerged(false);
        ride->SetTargetTile(nullptr);
    }
    _isMoveSound = false;
    _isMergeSound = false;
}

// Replaces the whole board with one tier per cell, 0 meaning empty. The size and each tier are
// checked before anything is changed, so a false result leaves the old board standing;
// UndoPlayBoard depends on that.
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
    _model.SetTopTier(topTier);
    // Parking leaves _lendRideList untouched, so the loop is not disturbed. The pieces need no
    // turning in, since LayOut assigns pieces to cells afresh right after.
    for (size_t k = _lendRideList.size(); k-- > 0;) ParkRide(_lendRideList[k]);
    _model.LayOut(tierList);
    SyncPieceLists();
    for (TileController* tile : _cellTileList) tile->SetRide(nullptr, false);
    GameDataManager& data = GameDataManager::GetSharedInstance();
    for (size_t k = 0; k < cellCount; ++k) {
        if (tierList[k] == 0) continue;
        const int cell = static_cast<int>(k);
        // The model has chosen which piece stands on the cell; here that piece gets its look and
        // its tile.
        RideController* ride = _pieceList[static_cast<size_t>(_model.GetPiece(cell))];
        ride->SetTierImmediate(tierList[k], data.GetSelectedSkinIndex(tierList[k]));
        _cellTileList[k]->SetRide(ride, true);
    }
    return true;
}

std::vector<int32_t> PlayBoardController::GetBoardTiers() const {
    std::vector<int32_t> tiers;
    _model.GetTiers(tiers);
    return tiers;
}

void PlayBoardController::LoadPrevData() { GameDataManager::GetSharedInstance().LoadPrevData(); }

// --- Turn settlement and board rebuilds ---------------------------------------------------------

void PlayBoardController::Respawn(int respawnTier) {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    PlayerStatistics& record = data._playerStat;
    // The start item NO_LEVEL_1: no tier-1 ride appears in its game.
    if (respawnTier == 1 && data._prevData._isNoLevel1Game) respawnTier = 2;
    // The rules settle the whole turn at once (as the simulator does); the pieces follow.
    TurnSettlement::Settle(_model, data, RideManager::GetSharedInstance(), *_random, respawnTier, _settlement);
    ShowReleasedRides();
    if (_settlement._newPiece >= 0) ShowNewRide(_settlement._newPiece, _settlement._isNewFoundTier);
    else Log::Info("BOARD: no free tile for a new ride of tier " + std::to_string(respawnTier) + "; none placed");

    if (_settlement._yieldCount > 0) PlayGetSkillPointEffect();
    if (_settlement._yieldCount > 0) ShowSkillPoint();
    EffectManager& effects = EffectManager::GetSharedInstance();
    for (int16_t piece : _settlement._coinPieceList) {
        const Vec3 position = _pieceList[static_cast<size_t>(piece)]->GetGameObject()->GetWorldPosition();
        if (record._isFeverMode) {
            effects.PlayCoinEffect(position - Vec3{kFeverCoinOffset, 0, 0}, 0);
            effects.PlayCoinEffect(position + Vec3{kFeverCoinOffset, 0, 0}, kFeverSecondCoinDelay);
        } else {
            effects.PlayCoinEffect(position, 0);
        }
    }
    Screens().OnPopulationChanged(_model._score);
    if (_settlement._isNewBestScore) Screens().OnBestPopulationChanged(record._bestScore);
    Screens().OnCoinChanged(record._coin);
    SaveCurrentRideState();
    data.SaveProgress();  // kept as it is made: a kill loses at most the turn under way

    _visitors.CheckEntrance(_model._score, _model._currentMaxTier);
}

RideController* PlayBoardController::RandomConstructRide(int tier) {
    bool isNewFoundTier = false;
    const int piece =
        TurnSettlement::PlaceNewRide(_model, GameDataManager::GetSharedInstance(), *_random, tier, isNewFoundTier);
    if (piece < 0) {
        // A late start ride (an ad-paid one) may find the board full.
        Log::Info("BOARD: no free tile for a new ride of tier " + std::to_string(tier) + "; none placed");
        return nullptr;
    }
    return ShowNewRide(piece, isNewFoundTier);
}

RideController* PlayBoardController::ShowNewRide(int piece, bool isNewFoundTier) {
    SyncPieceLists();
    // Cell and tier are read back from the model, so the figure shows what was really placed.
    RideController* ride = _pieceList[static_cast<size_t>(piece)];
    const int cell = _model.GetPieceCell(piece);
    const int tier = _model.GetTier(cell);
    ride->SetTierImmediate(tier, GameDataManager::GetSharedInstance().GetSelectedSkinIndex(tier));
    _cellTileList[static_cast<size_t>(cell)]->SetRide(ride, true);
    PlayAppearAnimation(ride);
    if (isNewFoundTier) Screens().OnNewRideFound();
    return ride;
}

void PlayBoardController::TutorialRespawn(int row, int column) {
    ReleaseMergedRides();
    // The tutorial's merges score nothing: their points must not reach the first real turn.
    _model._matchingScore = 0;
    FixedConstructRide(row, column, 1);
}

void PlayBoardController::SetCurrentScore(int32_t score) {
    _model._score = std::max(score, 0);
    Screens().OnPopulationChanged(_model._score);
}

// Empties pieces, model and tiles together. The pieces are parked first, while _lendRideList still
// names them; the sync then finds the cleared model.
void PlayBoardController::ClearRides() {
    for (size_t k = _lendRideList.size(); k-- > 0;) ParkRide(_lendRideList[k]);
    _model.ClearAll();
    SyncPieceLists();
    for (TileController* tile : _cellTileList) tile->SetRide(nullptr, false);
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
    _items.Reset();
    StopSequence(_startSequenceHandle);
    _startSequenceHandle = {};

    _visitors.RemoveAll();
    ClearRides();
    for (RideController* ride : _rideList) ride->SetTierImmediate(0, 0);
    _model._matchingScore = 0;

    PrevData& history = data._prevData;
    // Without the tutorial's screen the board would stay empty for good: the game goes on as if
    // the tutorial had been cleared (the record keeps it due for a scene that has it).
    const bool isTutorialPending = PlayingTutorialSchedule::IsFirstPlayTutorialPending(record);
    const bool isTutorialDue = isTutorialPending && Screens().HasFirstPlayTutorial();
    if (isTutorialPending && !isTutorialDue)
        Log::Info("BOARD: no first-play tutorial in the scene; the game starts without it");
    bool isResumed = false;
    if (isTutorialDue) {
        _startSequenceHandle = StartSequence(BoardStartSequence::FirstPlayTutorial());
    } else if (!history._prevRideIndexList.empty()) {
        isResumed = LayOutRides(history._prevRideIndexList.back());
        if (isResumed && _lendRideList.empty()) {
            // No swipe could ever bring a ride onto an empty board.
            Log::Error("BOARD: the saved board is empty; its history is cleared and a new game starts");
            isResumed = false;
            data.ClearPrevData();
        } else if (isResumed) {
            _model._score = history._prevScoreList.empty() ? 0 : history._prevScoreList.back();
            _visitors.ResumeCreateScores(_model._score);
            Screens().OnPopulationChanged(_model._score);
            Screens().ShowSkillGauge(record._skillPoint);
        } else {
            Log::Error("BOARD: the saved board cannot be laid out; its history is cleared and a new game starts");
            ClearRides();
            data.ClearPrevData();
        }
    }
    if (!isTutorialDue && !isResumed) {
        _model._score = 0;
        _visitors.ResetCreateScores();
        record._skillPoint = 0;
        Screens().ShowSkillGauge(0);
        const int startTier = history._isNoLevel1Game ? 2 : 1;  // the start item NO_LEVEL_1
        RandomConstructRide(startTier);
        RandomConstructRide(startTier);
        SaveCurrentRideState();
        switch (PlayingTutorialSchedule::GetNewGameStep(record)) {
            case PlayingTutorialSchedule::NewGameStep::GatchaTutorial:
                _startSequenceHandle = StartSequence(BoardStartSequence::GatchaTutorial());
                break;
            case PlayingTutorialSchedule::NewGameStep::BoostTutorial:
                _startSequenceHandle = StartSequence(BoardStartSequence::BoostTutorial());
                break;
            case PlayingTutorialSchedule::NewGameStep::StartAdOffer:
                _startSequenceHandle = StartSequence(BoardStartSequence::StartAdOffer());
                break;
        }
    }

    ShowCounters();
    _model._matchingScore = 0;
    _model._currentMaxTier = 0;
    RefreshItemButtons();
}

// --- Undo history -------------------------------------------------------------------------------

void PlayBoardController::SaveCurrentRideState() {
    if (IsBuilt()) _model.SaveSnapshot(GameDataManager::GetSharedInstance()._prevData);
}

// The state now on the board is counted too, so 1 means there is nothing to undo.
int PlayBoardController::GetPrevStateCount() const {
    return static_cast<int>(GameDataManager::GetSharedInstance()._prevData._prevRideIndexList.size());
}

void PlayBoardController::UndoPlayBoard() {
    // An Undo while the Cleaner is still under way steps back over the Cleaner.
    _items.FinishPendingCleaner();
    PrevData& history = GameDataManager::GetSharedInstance()._prevData;
    const size_t count = history._prevRideIndexList.size();
    if (count < 2) return;
    if (!LayOutRides(history._prevRideIndexList[count - 2])) return;  // logged; the board stays
    // A swipe still waiting for its settlement is taken back with the board it changed.
    _model._matchingScore = 0;
    history._prevRideIndexList.pop_back();
    // The second-to-last population goes, so the last one stays the population shown.
    const size_t scoreIndex = history._prevRideIndexList.size() - 1;
    if (scoreIndex < history._prevScoreList.size())
        history._prevScoreList.erase(history._prevScoreList.begin() + static_cast<std::ptrdiff_t>(scoreIndex));
    TesselAudioManager::Cue(SfxType::Back);
}

// --- Items --------------------------------------------------------------------------------------

void PlayBoardController::ClearTier1_Tier2() { _items.ClearTier1_Tier2(); }

int PlayBoardController::GetHighestTierOnBoard() const {
    int tier = 0;
    for (const RideController* ride : _lendRideList) tier = std::max(tier, ride->GetTier());
    return tier;
}

void PlayBoardController::GetStandingTiers(std::vector<int32_t>& tierList) const { _items.GetStandingTiers(tierList); }
bool PlayBoardController::CheckPossibleClearItem() const { return _items.CheckPossibleClearItem(); }
bool PlayBoardController::CheckPossibleHammerItem() const { return _items.CheckPossibleHammerItem(); }
void PlayBoardController::SetOnPlusItemBoard() { _items.SetOnPlusItemBoard(); }
void PlayBoardController::SetOnHammerItemBoard() { _items.SetOnHammerItemBoard(); }
void PlayBoardController::SetOffMode() { _items.SetOffMode(); }
void PlayBoardController::DestroyRide(RideController* ride) { _items.DestroyRide(ride); }
void PlayBoardController::SortBuilding() {
    if (!IsBuilt()) return;
    for (RideController* ride : _lendRideList)
        if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
    _model.SortPieces();
    SyncPieceLists();
    for (size_t k = _lendRideList.size(); k-- > 0;) {
        RideController* ride = _lendRideList[k];
        const int cell = _model.GetPieceCell(_model.GetLendPieceList()[k]);
        if (cell < 0) continue;
        _cellTileList[static_cast<size_t>(cell)]->SetRide(ride, true);
        PlayPopAnimation(ride);
    }
    SaveCurrentRideState();
}

void PlayBoardController::SetItemInputEnabled(bool isEnabled) {
    if (PlaySceneCommands* scene = PlaySceneCommands::GetCurrent()) scene->SetOnOffInput(isEnabled);
}

void PlayBoardController::OnItemBoardChanged() {
    SaveCurrentRideState();
    RefreshItemButtons();
}
void PlayBoardController::ClearAllRide() { _items.ClearAllRide(); }
void PlayBoardController::SetRideSkinState(int tier, int skinIndex) { _items.SetRideSkinState(tier, skinIndex); }

// --- Saving -------------------------------------------------------------------------------------

void PlayBoardController::SavePrevTileData() {
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.SavePrevData();
    data.SaveData(false);
}

void PlayBoardController::OnApplicationPause(bool paused) {
    // Saves when the app goes to the background; the return needs nothing.
    if (!paused) return;
    // The tutorial's scripted board is no game to resume.
    if (Screens().IsFirstPlayTutorialOnScreen()) return;
    SavePrevTileData();
}

// --- Start sequences ----------------------------------------------------------------------------

void PlayBoardController::SetOnStartAdPopup() { StartSequence(BoardStartSequence::StartAdOffer()); }

// --- Visitors and the result --------------------------------------------------------------------

const std::vector<PeopleController*>& PlayBoardController::GetPeopleList() { return _visitors.GetPeopleList(); }

const std::vector<PeopleController*>& PlayBoardController::GetSpecialPeopleList() {
    return _visitors.GetSpecialPeopleList();
}

void PlayBoardController::RemovePeople(PeopleController* people) { _visitors.RemovePeople(people); }

void PlayBoardController::RemoveSpecialPeople(PeopleController* people) { _visitors.RemoveSpecialPeople(people); }

void PlayBoardController::SetResultPeople() { _visitors.SetResultPeople(_model._score); }

void PlayBoardController::SetOnOffResultActionObj(bool isOn) {
    GameObject* boardObject = GetGameObject();
    if (_resultEffectObj) {
        _resultEffectObj->SetActive(isOn);
        if (isOn)
            if (GameObject* set = _resultEffectObj->Find("SET"))
                if (auto* player = set->GetComponent<AnimationPlayer>()) player->Play("Direction_Result");
    }
    // A board move still running would go on pulling the board towards the result position after
    // the reset below.
    Tween::KillAll(boardObject);
    if (isOn) {
        Vec3 target = boardObject->GetLocalPosition();
        // Only the height changes: the board glides to y -2.5 within half a second. Switching off
        // puts it back at the origin at once.
        target.y = kResultBoardY;
        Tween::MoveLocal(boardObject, target, kResultMoveTime, "easeInOutQuad");
    } else {
        boardObject->SetLocalPosition({0, 0, 0});
    }
}

// --- Other screens ------------------------------------------------------------------------------

float PlayBoardController::AddRecordSkillPoint(float skillPoint) {
    return SkillPointGauge::AddToRecord(Record(), skillPoint);
}

void PlayBoardController::ShowSkillPoint() {
    // The HUD takes the turn's energy as one addition from the value before the yields; the
    // record keeps the settlement's exact value.
    PlayerStatistics& record = Record();
    const float settled = record._skillPoint;
    const float added = settled - _settlement._skillPointBefore;
    record._skillPoint = _settlement._skillPointBefore;
    const bool isTaken = Screens().AddSkillPoint(added);
    record._skillPoint = settled;
    if (!isTaken) Screens().OnSkillPointChanged(settled);
}

void PlayBoardController::AddSkillPoint(float skillPoint) {
    // The screen gets the first chance to take the energy. If it declines, the record is raised
    // here and the new value announced, so the amount is not lost.
    if (!Screens().AddSkillPoint(skillPoint)) Screens().OnSkillPointChanged(AddRecordSkillPoint(skillPoint));
}

void PlayBoardController::RefreshItemButtons() { Screens().RefreshItemButtons(); }

void PlayBoardController::ShowCounters() {
    Screens().OnPopulationChanged(_model._score);
    Screens().OnCoinChanged(Record()._coin);
}
