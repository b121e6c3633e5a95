#include "board/BoardItemEffects.h"

#include <algorithm>
#include <string>

#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/ItemAvailability.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/RideController.h"
#include "board/TileController.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};

void SetOnOffInput(bool isEnabled) {
    if (PlaySceneManager* scene = PlaySceneManager::_sharedInstance) scene->SetOnOffInput(isEnabled);
}

bool IsOn(const std::vector<RideController*>& list, const RideController* ride) {
    return std::find(list.begin(), list.end(), ride) != list.end();
}
}  // namespace

void BoardItemEffects::ClearTier1_Tier2() {
    StartInputPause();
    std::vector<RideController*> rideList;
    const std::vector<RideController*>& lendList = _board->_lendRideList;
    for (size_t k = lendList.size(); k-- > 0;) {
        RideController* ride = lendList[k];
        if (!ItemAvailability::IsClearedTier(ride->GetTier())) continue;
        EffectManager::GetSharedInstance().PlayCleanerEffect(ride->GetGameObject()->GetWorldPosition());
        rideList.push_back(ride);
    }
    _board->StopSequence(_cleanerHandle);
    _cleanerRideList = std::move(rideList);
    _cleanerHandle = _board->StartSequence(CleanerSequence());
}

Sequence BoardItemEffects::CleanerSequence() {
    co_await Wait(PlayBoardController::kItemDelay);
    _cleanerHandle = {};
    RemoveCleanedRides();
}

void BoardItemEffects::FinishPendingCleaner() {
    if (!_cleanerHandle.IsValid()) return;
    _board->StopSequence(_cleanerHandle);
    _cleanerHandle = {};
    RemoveCleanedRides();
}

void BoardItemEffects::Reset() {
    _board->StopSequence(_cleanerHandle);
    _cleanerHandle = {};
    _cleanerRideList.clear();
    _hammeredRide = nullptr;
}

void BoardItemEffects::ForgetRide(const RideController* ride) { std::erase(_cleanerRideList, ride); }

void BoardItemEffects::RemoveCleanedRides() {
    const std::vector<RideController*> rideList = std::move(_cleanerRideList);
    _cleanerRideList.clear();
    for (RideController* ride : rideList) {
        if (!IsOn(_board->_lendRideList, ride)) continue;
        if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
        _board->TurnInRide(ride);
    }
    _board->SaveCurrentRideState();
    _board->RefreshItemButtons();
}

bool BoardItemEffects::IsRideLeaving(const RideController* ride) const {
    return ride == _hammeredRide || IsOn(_cleanerRideList, ride);
}

void BoardItemEffects::GetStandingTiers(std::vector<int32_t>& tierList) const {
    tierList.clear();
    for (const RideController* ride : _board->_lendRideList)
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
    for (TileController* tile : _board->_cellTileList) {
        const RideController* ride = tile->GetRide();
        const bool isAddressed = ride && ride->GetTier() >= 1 && ride->GetTier() <= Constants::_magicStickMaxTier;
        SetTileLook(tile, isAddressed, true);
    }
}

void BoardItemEffects::SetOnHammerItemBoard() {
    for (TileController* tile : _board->_cellTileList) {
        const RideController* ride = tile->GetRide();
        const bool isAddressed = ride && ride->GetTier() > 0;
        SetTileLook(tile, isAddressed, isAddressed);
    }
}

void BoardItemEffects::SetOffMode() {
    for (TileController* tile : _board->_cellTileList) tile->SetTileColor(kWhite);
    for (const auto* list : {&_board->_lendRideList, &_board->_rideList}) {
        for (RideController* ride : *list) {
            ride->SetRideColor(kWhite);
            ride->SetOnOffTierText(false);
        }
    }
}

void BoardItemEffects::DestroyRide(RideController* ride) {
    if (!ride || !IsOn(_board->_lendRideList, ride)) {
        Log::Error("BOARD: DestroyRide on a piece that is not on the board; ignored");
        return;
    }
    if (ride == _hammeredRide) _hammeredRide = nullptr;
    TileController* tile = ride->GetTile();
    _board->TurnInRide(ride);
    if (tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
}

void BoardItemEffects::SortBuilding() {
    PlayBoardController& board = *_board;
    if (!board.IsBuilt()) return;
    for (RideController* ride : board._lendRideList)
        if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
    board._model.SortPieces();
    board.SyncPieceLists();
    for (size_t k = board._lendRideList.size(); k-- > 0;) {
        RideController* ride = board._lendRideList[k];
        const int cell = board._model.GetPieceCell(board._model.GetLendPieceList()[k]);
        if (cell < 0) continue;
        board._cellTileList[static_cast<size_t>(cell)]->SetRide(ride, true);
        board.PlayPopAnimation(ride);
    }
    board.SaveCurrentRideState();
}

void BoardItemEffects::ClearAllRide() {
    StartInputPause();
    const std::vector<RideController*>& lendList = _board->_lendRideList;
    for (size_t k = lendList.size(); k-- > 0;) {
        RideController* ride = lendList[k];
        if (TileController* tile = ride->GetTile(); tile && tile->GetRide() == ride) tile->SetRide(nullptr, false);
        _board->TurnInRide(ride);
    }
}

void BoardItemEffects::SetRideSkinState(int tier, int skinIndex) {
    for (RideController* ride : _board->_lendRideList)
        if (ride->GetTier() == tier) ride->SetTierImmediate(tier, skinIndex);
}

void BoardItemEffects::StartInputPause() { _board->StartSequence(InputPauseSequence()); }

Sequence BoardItemEffects::InputPauseSequence() {
    SetOnOffInput(false);
    co_await Wait(PlayBoardController::kItemDelay);
    TesselAudioManager::Cue(SfxType::Clear);
    SetOnOffInput(true);
}
