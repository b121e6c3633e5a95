#include "board/BoardItemEffects.h"

#include <algorithm>
#include <string>

#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/ItemAvailability.h"
#include "board/RideController.h"
#include "board/TileController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/util/Assert.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};

bool IsOn(const std::vector<RideController*>& list, const RideController* ride) {
    return std::find(list.begin(), list.end(), ride) != list.end();
}
}  // namespace

void BoardItemEffects::ClearTier1_Tier2() {
    StartInputPause();
    std::vector<RideController*> rideList;
    const std::vector<RideController*>& lendList = _host->GetItemLendRides();
    for (size_t k = lendList.size(); k-- > 0;) {
        RideController* ride = lendList[k];
        if (!ItemAvailability::IsClearedTier(ride->GetTier())) continue;
        EffectManager::GetSharedInstance().PlayCleanerEffect(ride->GetGameObject()->GetWorldPosition());
        rideList.push_back(ride);
    }
    _host->GetItemSequenceOwner().StopSequence(_cleanerHandle);
    _cleanerRideList = std::move(rideList);
    _cleanerHandle = _host->GetItemSequenceOwner().StartSequence(CleanerSequence());
}

Sequence BoardItemEffects::CleanerSequence() {
    co_await Wait(kItemDelay);
    _cleanerHandle = {};
    RemoveCleanedRides();
}

void BoardItemEffects::FinishPendingCleaner() {
    if (!_cleanerHandle.IsValid()) return;
    _host->GetItemSequenceOwner().StopSequence(_cleanerHandle);
    _cleanerHandle = {};
    RemoveCleanedRides();
}

void BoardItemEffects::Reset() {
    _host->GetItemSequenceOwner().StopSequence(_cleanerHandle);
    _cleanerHandle = {};
    _cleanerRideList.clear();
    _hammeredRide = nullptr;
}

void BoardItemEffects::ForgetRide(const RideController* ride) { std::erase(_cleanerRideList, ride); }

void BoardItemEffects::RemoveCleanedRides() {
    const std::vector<RideController*> rideList = std::move(_cleanerRideList);
    _cleanerRideList.clear();
    for (RideController* ride : rideList) {
        if (!IsOn(_host->GetItemLendRides(), ride)) continue;
        if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
        _host->ReturnItemRide(ride);
    }
    _host->OnItemBoardChanged();
}

bool BoardItemEffects::IsRideLeaving(const RideController* ride) const {
    return ride == _hammeredRide || IsOn(_cleanerRideList, ride);
}

void BoardItemEffects::GetStandingTiers(std::vector<int32_t>& tierList) const {
    tierList.clear();
    for (const RideController* ride : _host->GetItemLendRides())
        if (!IsRideLeaving(ride)) tierList.push_back(ride->GetTier());
}

bool BoardItemEffects::CheckPossibleClearItem() const {
    std::vector<int32_t> tierList;
    GetStandingTiers(tierList);
    return ItemAvailability::CheckPossibleClearItem(tierList);
}

bool BoardItemEffects::CheckPossibleHammerItem() const {
    std::vector<int32_t> tierList;
    GetStandingTiers(tierList);
    return ItemAvailability::CheckPossibleHammerItem(tierList);
}

void BoardItemEffects::SetTileLook(TileController* tile, bool isAddressed, bool isLabelShown) {
    const Color color = isAddressed ? kWhite : kGrey;
    tile->SetTileColor(color);
    if (RideController* ride = tile->GetRide()) {
        ride->SetRideColor(color);
        ride->SetOnOffTierText(isLabelShown);
    }
}

void BoardItemEffects::SetOnPlusItemBoard() {
    for (TileController* tile : _host->GetItemCellTiles()) {
        const RideController* ride = tile->GetRide();
        const bool isAddressed = ride && ride->GetTier() >= 1 && ride->GetTier() <= Constants::_magicStickMaxTier;
        SetTileLook(tile, isAddressed, true);
    }
}

void BoardItemEffects::SetOnHammerItemBoard() {
    for (TileController* tile : _host->GetItemCellTiles()) {
        const RideController* ride = tile->GetRide();
        const bool isAddressed = ride && ride->GetTier() > 0;
        SetTileLook(tile, isAddressed, isAddressed);
    }
}

void BoardItemEffects::SetOffMode() {
    for (TileController* tile : _host->GetItemCellTiles()) tile->SetTileColor(kWhite);
    for (const auto* list : {&_host->GetItemLendRides(), &_host->GetItemIdleRides()}) {
        for (RideController* ride : *list) {
            ride->SetRideColor(kWhite);
            ride->SetOnOffTierText(false);
        }
    }
}

void BoardItemEffects::DestroyRide(RideController* ride) {
    const bool isOnBoard = ride && IsOn(_host->GetItemLendRides(), ride);
    QUILLBY_ASSERT(isOnBoard, "DestroyRide on a piece that is not on the board");
    if (!isOnBoard) return;
    if (ride == _hammeredRide) _hammeredRide = nullptr;
    TileController* tile = ride->GetTile();
    _host->ReturnItemRide(ride);
    if (tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
}

void BoardItemEffects::ClearAllRide() {
    StartInputPause();
    const std::vector<RideController*>& lendList = _host->GetItemLendRides();
    for (size_t k = lendList.size(); k-- > 0;) {
        RideController* ride = lendList[k];
        if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
        _host->ReturnItemRide(ride);
    }
}

void BoardItemEffects::SetRideSkinState(int tier, int skinIndex) {
    for (RideController* ride : _host->GetItemLendRides())
        if (ride->GetTier() == tier) ride->SetTierImmediate(tier, skinIndex);
}

void BoardItemEffects::StartInputPause() { _host->GetItemSequenceOwner().StartSequence(InputPauseSequence()); }

Sequence BoardItemEffects::InputPauseSequence() {
    _host->SetItemInputEnabled(false);
    co_await Wait(kItemDelay);
    TesselAudioManager::Cue(SfxType::Clear);
    _host->SetItemInputEnabled(true);
}
