#pragma once
// The board: a square grid of tiles, a fixed pool of ride pieces (as many as tiles, created once
// in InitBoard and recycled between the idle list and the lent list), and a move: every ride
// slides as far as it can in the swipe direction, two rides of equal tier that meet merge into
// one of the next tier (once per ride per move) and earn 5 x (new tier - 1) merge points. Logic
// changes at once; the pictures follow in short timed sequences (0.1 s slide, the new picture at
// 0.15 s, then a pop of merged rides).
//
// Grid: tile [i][j] (i outer, j inner, 0 .. size - 1) has the neighbours Upper [i][j + 1],
// Lower [i][j - 1], Right [i + 1][j], Left [i - 1][j]. It is drawn as a diamond: [0][0] is the
// bottom corner and nearest (smallest z), [size - 1][size - 1] the top corner.
//
// Scene object: the component sits on the board object, with the children "TileAnchor/Tile"
// (the tile template, a TileController; it becomes tile [0][0]), "RideAnchor/Ride" (the piece
// template, a RideController; it becomes the first piece), "PeopleAnchor" (visitors) and
// "Fx_Move_and_GetSkillPoint/Body" (a ParticleEmitter); "Fx_Direction_ResultBackground" is a
// child of the board or a root of the scene. TileAnchor and RideAnchor share one transform, so
// a ride placed at its tile's local position stands on it.
//
// Settling a turn (Respawn): the merged-away pieces go back to the pool, every ride yields its
// skin's energy (doubled in fever, none once the gauge is full) and may charge a coin (the fee
// chance of its skin level; 2 coins in fever), a new ride appears on a random free tile, the
// merge points join the population, an undo snapshot is taken and visitors may enter.
//
// Undo history (the player's PrevData): one snapshot of the tiers after every settled turn, new
// game, MagicStick, Hammer, Cleaner and sort, at most kMaxPrevStateCount; the population of each
// beside it. A board rebuild resumes from the last snapshot, or starts a new game when there is
// none.
//
// Screens: counters, the energy gauge, the item buttons, the new-ride notice and the panels of
// the start sequences are told through PlayBoardListener; the board includes no screen.
//
// Parts: the rules are the model's and TurnSettlement's (a turn is settled by
// TurnSettlement::Settle, as the balance simulator does) and ItemAvailability's; the items'
// effects on the pieces are BoardItemEffects, the visitor crowd BoardVisitors, and the sequences
// a rebuild starts BoardStartSequence.
#include <cstdint>
#include <vector>

#include "board/BoardItemEffects.h"
#include "board/BoardModel.h"
#include "board/BoardVisitors.h"
#include "board/Direction.h"
#include "board/RandomSource.h"
#include "board/SlideAnimator.h"
#include "board/TabState.h"
#include "board/TurnSettlement.h"
#include "board/VisitorHost.h"
#include "engine/core/Component.h"
#include "engine/util/Math.h"

class GameObject;
class ParticleEmitter;
class PeopleController;
class RideController;
class TileController;

class PlayBoardController : public Component, public VisitorHost, private BoardItemEffects::Host {
    QUILLBY_COMPONENT(PlayBoardController)
public:
    static inline PlayBoardController* _sharedInstance = nullptr;

    static constexpr float _tileWidth = 2.55f;                      // world units
    static constexpr float _tileHeight = 1.54f;                     // world units
    static constexpr Vec3 kPoolPosition{20, 0, 0};                  // local position of an idle piece, off screen
    static constexpr float kSlideTime = SlideAnimator::kSlideTime;  // seconds
    static constexpr float kShowTierDelay = SlideAnimator::kShowTierDelay;
    static constexpr float kPopTime = SlideAnimator::kPopTime;
    static constexpr float kPopScale = SlideAnimator::kPopScale;
    static constexpr float kAppearTime = 0.1f;                         // seconds
    static constexpr int kMaxPrevStateCount = 25;                      // undo snapshots kept
    static constexpr float kItemDelay = BoardItemEffects::kItemDelay;  // seconds: also the start sequences
    static constexpr float kFeverCoinOffset = 0.15f;                   // world units left and right of a ride
    static constexpr float kFeverSecondCoinDelay = 0.3f;               // seconds

    PlayBoardController() { _items.SetHost(*this); }

    void Awake() override;
    void Start() override;
    void Update() override;  // advances the slides and pops of the pieces
    void OnDestroy() override;
    // Sent to the background: saves the undo history and the record, unless the first-play
    // tutorial is on screen.
    void OnApplicationPause(bool paused) override;

    // Builds the size x size grid from the tile template and size² pieces from the piece
    // template. Runs once per board; a second call is logged and ignored.
    void InitBoard(int size);
    bool IsBuilt() const { return !_tileList.empty(); }

    // Rents a piece of `tier`, stands it on the tile and plays the appear animation. The tile
    // must be empty.
    void FixedConstructRide(int row, int column, int tier);
    void FixedConstructRide(TileController* tile, int tier);

    // One move: the _mapSize lines are packed towards the edge `dir` points to, equal neighbours
    // merging once per move. Merged-away pieces keep standing (tier 0, still lent, still drawn)
    // until the turn is settled. None and other values do nothing.
    void MoveTileDirection(Direction dir);
    // Whether a move along the axis of `dir` (Upper/Lower or Left/Right) could change the board:
    // an empty tile, or two neighbours of equal tier below the top tier along that axis.
    bool CheckMovable(Direction dir) const;
    // Raises a piece one tier in the player's selected skin for the new tier (logical only); a
    // tier reached for the first time raises _foundTier, grants that tier's first skin one copy,
    // marks it new and lights the new-ride notice.
    void PlusOneTier(RideController* ride);

    // First step of settling a turn (the normal one and the tutorial's): clears the merge mark
    // and target of every lent piece, returns the merged-away ones (tier 0) to the pool, last to
    // first, and re-arms the slide and merge cues for the next move.
    void ReleaseMergedRides();
    // Returns every lent piece to the pool and lays out `tierList` (size² tiers in the order
    // [0][0], [0][1], ..., [1][0], ...; 0 for an empty tile), placed at once without animation.
    // False (logged, board unchanged) for a list of the wrong length or a tier outside 0 to the
    // catalogue's top tier.
    bool LayOutRides(const std::vector<int32_t>& tierList);
    // The tier on every tile in the order above (0 for an empty tile).
    std::vector<int32_t> GetBoardTiers() const;

    // Settles a move that changed the board and places a new ride of respawnTier (see above).
    void Respawn(int respawnTier);
    // Rents a piece of `tier` onto a random free tile (free tiles counted [0][0], [0][1], ...),
    // with the appear animation; a tier reached for the first time is recorded as found. On a
    // full board nothing is placed (logged) and the result is null.
    RideController* RandomConstructRide(int tier);
    // The first-play tutorial's settlement: merged-away pieces go back to the pool, a tier-1
    // ride appears on [row][column]; no yield, population, snapshot or visitor.
    void TutorialRespawn(int row, int column);
    // Removes every visitor and ride, then opens the first-play tutorial 0.5 s later (not yet
    // cleared, and its screen in the scene; without it the game starts as if cleared), starts a new game (population 0,
    // empty gauge, two tier-1 rides, the first snapshot, then the lottery tutorial, the start ad offer or the boost
    // tutorial) when the history is empty, or else resumes the last snapshot with its population; then shows the
    // counters and the item buttons. A last snapshot that cannot be laid out is logged, the
    // history cleared and a new game started.
    void RegenerateBoard();

    // Undo history. Appends the board and the population, dropping the oldest past 25.
    void SaveCurrentRideState();
    // Lays out the second-to-last snapshot and drops the last one; the population stays (the
    // history's last population is kept equal to it). Nothing with fewer than 2 snapshots. A
    // Cleaner still under way finishes first; a swipe not yet settled loses its merge points.
    void UndoPlayBoard();
    int GetPrevStateCount() const;
    // Cleaner: every ride of tier 1 or 2 plays the Cleaner effect and goes 0.5 s later, with
    // swipes paused; then the snapshot of the cleared board is taken.
    void ClearTier1_Tier2();
    // Both ask of the board as it will be once the items under way have done their work (the
    // Cleaner's rides and the Hammer's ride count as gone), so no pair of items empties it.
    // A ride of tier 1 or 2 and one above 2 stand, so the Cleaner never empties the board.
    bool CheckPossibleClearItem() const;
    bool CheckPossibleHammerItem() const;  // at least 2 rides stand
    // The tiers of the rides that stay once the items under way are done (ItemAvailability).
    void GetStandingTiers(std::vector<int32_t>& tierList) const;
    // The Hammer's ride from its tap until it falls (null: none); DestroyRide and a rebuild end it.
    void SetHammeredRide(RideController* ride) { _items.SetHammeredRide(ride); }
    // Item mode looks: empty tiles grey; rides the item may address white with their tile and
    // their tier label shown (MagicStick: tiers 1 to 10; Hammer: any ride); others grey.
    void SetOnPlusItemBoard();
    void SetOnHammerItemBoard();
    void SetOffMode();  // every tile and ride white, every tier label hidden
    // Returns the ride to the pool and empties the tile it stood on. A piece not lent is logged
    // and ignored.
    void DestroyRide(RideController* ride);
    // Packs every ride in tier order along the snake path from the top corner [s-1][s-1]
    // (heading Left, turning through Lower at each edge), highest tier first; then the snapshot.
    void SortBuilding();
    // Removes every ride, with swipes paused for 0.5 s.
    void ClearAllRide();
    // Every ride of `tier` shows skinIndex at once.
    void SetRideSkinState(int tier, int skinIndex);
    // Writes the undo history and then the player record to local storage.
    void SavePrevTileData();
    // The start ad offer, 0.5 s from now, for a player who has found a tier above 4.
    void SetOnStartAdPopup();

    // Visitors.
    void RemovePeople(PeopleController* people) override;         // leaves _peopleList and is destroyed
    void RemoveSpecialPeople(PeopleController* people) override;  // its coin sound stopped, then the same
    void CreditRecordSkillPoint(float skillPoint) override { AddRecordSkillPoint(skillPoint); }
    void SetResultPeople();  // the crowd of the result view
    // The visitors present (figures that left on their own dropped first).
    const std::vector<PeopleController*>& GetPeopleList();
    const std::vector<PeopleController*>& GetSpecialPeopleList();
    int32_t GetPeopleCreateScore() const { return _visitors.GetPeopleCreateScore(); }
    int32_t GetSpecialPeopleCreateScore() const { return _visitors.GetSpecialPeopleCreateScore(); }
    // The result celebration: "Fx_Direction_ResultBackground" shown with its clip
    // "Direction_Result" on "SET" and the board lowered to y = -2.5 over 0.5 s; off puts both back.
    void SetOnOffResultActionObj(bool isOn);

    // Pictures: the appear animation (scale 0 -> 1 over 0.1 s, ease-out-back) and the pop
    // (1 -> 1.15 -> 1 over 0.15 s).
    void PlayAppearAnimation(RideController* ride);
    void PlayPopAnimation(RideController* ride);
    // The energy of a settled turn: one small effect, started only when the last one has ended
    // (the sparks below the board and one energy icon flying to the gauge).
    void PlayGetSkillPointEffect();
    // Slides the board sideways when the play screen's tab changes: x to +5 for MyRide, 0 for
    // Play, -5 for Gatcha and Setting, over 0.5 s (easeOutExpo).
    void BackgroundMoveAnimation(TabState tabState);

    int GetMoveCount() const { return _moveCount; }
    void SetMoveCount(int count) { _moveCount = count; }
    int GetCurrentScore() const { return _model._score; }
    // Sets the population shown and kept (a laid-out board of a script or a tool); from 0.
    void SetCurrentScore(int32_t score);
    int GetCurrentMaxTier() const { return _model._currentMaxTier; }
    int GetHighestTierOnBoard() const;  // 0 on an empty board
    int GetMatchingScore() const { return _model._matchingScore; }
    // The rules behind the board (read only: the board's operations keep it and the pieces in step).
    const BoardModel& GetModel() const { return _model; }
    // The generator the board's rules draw from: the shared one, or a test's or tool's own.
    void SetRandomSource(RandomSource* random);
    RandomSource& GetRandomSource() const { return *_random; }
    const SlideAnimator& GetSlideAnimator() const { return _slideAnimator; }
    int GetMapSize() const override { return _mapSize; }
    TileController* GetTile(int row, int column) const override;
    const std::vector<RideController*>& GetRideList() const { return _rideList; }
    const std::vector<RideController*>& GetLendRideList() const { return _lendRideList; }
    GameObject* GetPeopleAnchor() const override { return _visitors.GetAnchor(); }
    GameObject* GetResultEffectObj() const { return _resultEffectObj; }
    ParticleEmitter* GetSkillPointGetEffect() const { return _skillPointGetEffect; }

    // Season look: 1 (winter) in November, December and January, 0 otherwise, by local time.
    static int GetSeasonIndex();
    // Adds to the record's energy (negative to pay), capped at Constants::_maxSkillPointValue;
    // returns the new energy.
    static float AddRecordSkillPoint(float skillPoint);
    // The same through the screens (PlayBoardListener::AddSkillPoint), or without them the same,
    // then OnSkillPointChanged.
    static void AddSkillPoint(float skillPoint);

private:
    // What the items' effects ask of the board.
    const std::vector<RideController*>& GetItemLendRides() const override { return _lendRideList; }
    const std::vector<RideController*>& GetItemIdleRides() const override { return _rideList; }
    const std::vector<TileController*>& GetItemCellTiles() const override { return _cellTileList; }
    void ReturnItemRide(RideController* ride) override { TurnInRide(ride); }
    void OnItemBoardChanged() override;
    Component& GetItemSequenceOwner() override { return *this; }
    void SetItemInputEnabled(bool isEnabled) override;

    // Lends the first idle piece onto the tile's cell and shows it as `tier` in the player's
    // selected skin; null (logged) when the pool is empty, which the board's invariants rule out.
    RideController* RentRide(TileController* tile, int tier);
    // Returns the piece to the pool (TurnInPiece) and parks it. Its _tile is kept (the Hammer
    // clears that tile afterwards).
    void TurnInRide(RideController* ride);
    // Hides the piece and parks it at kPoolPosition with its marks, slides, sequences and tweens
    // cleared.
    void ParkRide(RideController* ride);
    // The idle and lent lists in the model's order.
    void SyncPieceLists();
    int GetPieceIndex(const RideController* ride) const;  // -1 for a piece not of this board
    int GetCellOf(const TileController* tile) const;      // -1 for a tile not of this board
    // A ride raised to tier by the MagicStick: its logical tier and skin, and the tier recorded as
    // found (a move's merges are recorded by TurnSettlement::RecordMergedTier).
    void ShowRaisedTier(RideController* ride, int tier);
    // The new ride of a settlement or a start item on its tile, appearing.
    RideController* ShowNewRide(int piece, bool isNewFoundTier);
    void PlayMergeSfx();
    // The pieces of _settlement._releasedPieceList parked, the lists synced, the marks and cues
    // of the last move cleared.
    void ShowReleasedRides();
    void ShowSkillPoint();  // the gauge and the item buttons after the record's energy changed

    void FindEffects(bool isChecked);
    void ApplySeasonToResultBackground(int seasonIndex);
    void LoadPrevData();  // the stored undo history
    // A tier on the board for the first time: the new-ride notice, _foundTier, the tier's first
    // skin granted and marked new.
    void RecordFoundTier(int tier);
    void RefreshItemButtons();
    void ShowCounters();  // population and coins
    void ClearRides();    // every lent piece back to the pool, last to first; every tile empty

    std::vector<std::vector<TileController*>> _tileList;
    std::vector<TileController*> _cellTileList;  // the tiles by model cell
    std::vector<Vec3> _cellPositionList;         // their local positions, where slides end
    std::vector<RideController*> _pieceList;     // the pool by model piece number
    std::vector<RideController*> _rideList;      // idle pool
    std::vector<RideController*> _lendRideList;  // pieces in use
    GameObject* _baseTile = nullptr;
    int _mapSize = 0;
    int _moveCount = 0;
    BoardModel _model;
    RandomSource* _random = &RandomSource::GetSharedInstance();
    SlideAnimator _slideAnimator;
    BoardModel::MoveList _moveList;      // reused by every move
    TurnSettlement::Result _settlement;  // reused by every settlement
    BoardVisitors _visitors;
    ParticleEmitter* _skillPointGetEffect = nullptr;
    GameObject* _resultEffectObj = nullptr;
    bool _isMoveSound = false;
    bool _isMergeSound = false;
    int _mergeSoundIndex = 0;  // 0 to 2: Match_0, Match_1, Match_2
    BoardItemEffects _items;
    // The start sequence of the last rebuild, which the next one cancels.
    SequenceHandle _startSequenceHandle;
};
