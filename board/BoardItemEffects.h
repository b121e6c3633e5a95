#pragma once
// What the board items do to the board's pieces: the Cleaner (its rides go 0.5 s after their
// effect, with swipes paused), the Hammer's ride from its tap until it falls, the item-mode
// looks of tiles and rides, the sort, the removal of every ride and a skin shown on every ride of
// its tier; and the board as it will be once the items under way are done, which
// ItemAvailability judges. Part of PlayBoardController.
#include <cstdint>
#include <vector>

#include "engine/core/Sequence.h"

class PlayBoardController;
class RideController;
class TileController;

class BoardItemEffects {
public:
    void SetBoard(PlayBoardController& board) { _board = &board; }

    void ClearTier1_Tier2();
    // The Cleaner's removal now instead of at the end of its wait (an Undo in between).
    void FinishPendingCleaner();
    // Nothing under way any more (a rebuild).
    void Reset();
    // A piece that left the board: a pending Cleaner never touches it (it may be lent again).
    void ForgetRide(const RideController* ride);
    void SetHammeredRide(RideController* ride) { _hammeredRide = ride; }

    void GetStandingTiers(std::vector<int32_t>& tierList) const;
    bool CheckPossibleClearItem() const;
    bool CheckPossibleHammerItem() const;

    void SetOnPlusItemBoard();
    void SetOnHammerItemBoard();
    void SetOffMode();
    void DestroyRide(RideController* ride);
    void SortBuilding();
    void ClearAllRide();
    void SetRideSkinState(int tier, int skinIndex);

private:
    bool IsRideLeaving(const RideController* ride) const;  // a pending item takes it
    // Returns the rides of _cleanerRideList still on the board to the pool, then the snapshot.
    void RemoveCleanedRides();
    Sequence CleanerSequence();
    // Tile and ride tints and the tier label of one tile in an item mode.
    static void SetTileLook(TileController* tile, bool isAddressed, bool isLabelShown);
    // Swipes off for 0.5 s, then the cue Clear (Cleaner, ClearAllRide).
    void StartInputPause();
    Sequence InputPauseSequence();

    PlayBoardController* _board = nullptr;
    SequenceHandle _cleanerHandle;
    std::vector<RideController*> _cleanerRideList;  // the pending Cleaner's rides
    RideController* _hammeredRide = nullptr;        // the pending Hammer's ride
};
