#pragma once
// What the board items do to the board's pieces: the Cleaner (its rides go 0.5 s after their
// effect, with swipes paused), the Hammer's ride from its tap until it falls, the item-mode
// looks of tiles and rides, the sort, the removal of every ride and a skin shown on every ride of
// its tier; and the board as it will be once the items under way are done, which
// ItemAvailability judges. Part of PlayBoardController, which it reaches through Host.
#include <cstdint>
#include <vector>

#include "engine/core/Sequence.h"

class Component;
class RideController;
class TileController;

class BoardItemEffects {
public:
    static constexpr float kItemDelay = 0.5f;  // seconds: the Cleaner's wait and the swipes' pause

    // What the effects need of the board that owns them.
    class Host {
    public:
        virtual const std::vector<RideController*>& GetItemLendRides() const = 0;  // pieces in use
        virtual const std::vector<RideController*>& GetItemIdleRides() const = 0;  // the idle pool
        virtual const std::vector<TileController*>& GetItemCellTiles() const = 0;  // tiles by cell
        virtual void ReturnItemRide(RideController* ride) = 0;                     // back to the pool, parked
        virtual void OnItemBoardChanged() = 0;                 // the snapshot, then the item buttons
        virtual Component& GetItemSequenceOwner() = 0;         // runs the effects' sequences
        virtual void SetItemInputEnabled(bool isEnabled) = 0;  // swipes on or off

    protected:
        ~Host() = default;
    };

    void SetHost(Host& host) { _host = &host; }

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

    Host* _host = nullptr;
    SequenceHandle _cleanerHandle;
    std::vector<RideController*> _cleanerRideList;  // the pending Cleaner's rides
    RideController* _hammeredRide = nullptr;        // the pending Hammer's ride
};
