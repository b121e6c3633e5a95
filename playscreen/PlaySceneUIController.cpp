#include "playscreen/PlaySceneUIController.h"

#include <algorithm>
#include <string>

#include "board/Constants.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "data/GameDataManager.h"
#include "data/Utility.h"
#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Assert.h"
#include "playscreen/AndroidBackButtonManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PlaySceneUIController)

namespace {
constexpr const char* kTopUIPath = "TabAnchor/InGameUIAnchor/TopUI/";
constexpr const char* kBottomUIPath = "TabAnchor/InGameUIAnchor/BottomUI/";

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
}  // namespace

void PlaySceneUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    const std::string top = kTopUIPath, bottom = kBottomUIPath;
    _populationText = self->RequireComponent<Text>(top + "LEFT/PopulationImage/PopulationText");
    _bestPopulationText = self->RequireComponent<Text>(top + "LEFT/PopulationImage/BestPopulationText");
    _coinText = self->RequireComponent<Text>(top + "LEFT/GoldImage/Set/CoinText");
    _skillValueText = self->RequireComponent<Text>(bottom + "SkillGauge/Gauge/Text_Info");
    _skillPointText = self->RequireComponent<Text>(bottom + "SkillGauge/Gauge/SkillItemButton/Text_SkillCount");
    for (size_t k = 0; k < _skillCellImage->size(); ++k)
        _skillCellImage.Get()[k] = self->RequireComponent<Image>(bottom + "SkillGauge/Gauge/Cells/Cell_" + std::to_string(k));
    for (const ItemInfo& item : kItemInfoList) {
        Button* button = self->RequireComponent<Button>(item._buttonPath);
        _itemButtonList.Get()[static_cast<size_t>(item._type)] = button;
        const ItemType type = item._type;
        if (button) button->AddListener([this, type] { OnItemButton(type); });
    }
}

void PlaySceneUIController::OnDestroy() { ReleaseSharedInstance(); }

void PlaySceneUIController::SetOnUI() {
    GetGameObject()->SetActive(true);
    GetGameObject()->SetLocalPosition({0, 0, 0});
}

void PlaySceneUIController::CloseUI() { GetGameObject()->SetLocalPosition({0, kHiddenY, 0}); }

bool PlaySceneUIController::IsOnUI() const {
    return GetGameObject()->IsActiveSelf() && GetGameObject()->GetLocalPosition().y != kHiddenY;
}

void PlaySceneUIController::SetPopulationText(int32_t population) {
    if (_populationText) _populationText->SetText(std::to_string(population));
}

void PlaySceneUIController::SetBestPopulationText(int32_t population) {
    if (_bestPopulationText) _bestPopulationText->SetText(std::to_string(population));
}

void PlaySceneUIController::SetCoinText(int32_t coin) {
    if (_coinText) _coinText->SetText(std::to_string(coin));
}

void PlaySceneUIController::SetSkillUI(float skillPoint) {
    const int value = static_cast<int>(skillPoint);
    if (_skillValueText) _skillValueText->SetText(Utility::GetDecimalMarkNumber(value) + " / 200,000");
    if (_skillPointText) _skillPointText->SetText(std::to_string(value / Constants::_skillPointValue));
    // Each cell shows its share of one cell's worth of energy.
    const float cells = skillPoint / static_cast<float>(Constants::_skillPointValue);
    for (size_t k = 0; k < _skillCellImage->size(); ++k)
        if (Image* cell = _skillCellImage.Get()[k]) cell->SetFillAmount(std::clamp(cells - static_cast<float>(k), 0.0f, 1.0f));
}

void PlaySceneUIController::AddSkillPoint(float skillPoint) {
    SetSkillUI(PlayBoardController::AddRecordSkillPoint(skillPoint));
    RefreshItemButtons();
}

void PlaySceneUIController::DelaySkillPointUp(GameObject* /*startT*/, float delay) {
    StartSequence(DelaySkillPointUpSequence(delay));
}

Sequence PlaySceneUIController::DelaySkillPointUpSequence(float delay) {
    ++_delayedSkillPoint.Get();
    co_await Wait(delay);
    --_delayedSkillPoint.Get();
    SetSkillUI(PlayBoardController::AddRecordSkillPoint(static_cast<float>(Constants::_skillPointValue)));
    TesselAudioManager::Cue(SfxType::EnergyUp);
    RefreshItemButtons();
}

bool PlaySceneUIController::CheckItemAvailable(ItemType itemType) const {
    if (Record()._skillPoint < static_cast<float>(GetItemInfo(itemType)._skillPoint)) return false;
    switch (itemType) {
        case ItemType::Undo: return GetPrevStateCount() > 1;
        case ItemType::Cleaner: return CheckPossibleClearItem();
        case ItemType::MagicStick: return true;
        case ItemType::Hammer: return CheckPossibleHammerItem();
    }
    return false;
}

Button* PlaySceneUIController::GetItemButton(ItemType itemType) const {
    const auto index = static_cast<size_t>(itemType);
    QUILLBY_ASSERT(index < _itemButtonList->size(), "item type " + std::to_string(index) + " has no button");
    return index < _itemButtonList->size() ? _itemButtonList.Get()[index] : nullptr;
}

void PlaySceneUIController::SetOnOffItemButtonInteractable(ItemType itemType, bool interactable) {
    if (Button* button = GetItemButton(itemType)) button->SetInteractable(interactable);
}

void PlaySceneUIController::OnItemButton(ItemType itemType) {
    TesselAudioManager::Cue(SfxType::Button);
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    PlaySceneManager* manager = PlaySceneManager::_sharedInstance;
    if (!board || !manager) return;
    const auto price = static_cast<float>(Constants::GetItemSkillPoint(itemType));
    switch (itemType) {
        case ItemType::Undo:
            board->UndoPlayBoard();
            AddSkillPoint(-price);
            break;
        case ItemType::Cleaner:
            board->ClearTier1_Tier2();
            AddSkillPoint(-price);
            // The clearing is still under way, so the board would still offer it.
            SetOnOffItemButtonInteractable(ItemType::Cleaner, false);
            break;
        case ItemType::MagicStick:
            board->SetOnPlusItemBoard();
            manager->SetOnOffEvolveMode(true);
            PushSkillBackButtonEvent();
            break;
        case ItemType::Hammer:
            manager->SetOnOffDestroyMode(true);
            board->SetOnHammerItemBoard();
            PushSkillBackButtonEvent();
            break;
    }
    Record()._isSkillTutorial = true;
    if (_isSortUIOn) SetOnOffAdSortUI(false);
}

void PlaySceneUIController::RefreshItemButtons() {
    for (const ItemInfo& item : kItemInfoList) SetOnOffItemButtonInteractable(item._type, CheckItemAvailable(item._type));
}

void PlaySceneUIController::PushSkillBackButtonEvent() {
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    const AndroidBackButtonManager::VoidCallback handler{this, "SkillButtonAndroidBackButtonEvent",
                                                         [this] { SkillButtonAndroidBackButtonEvent(); }};
    backButton.RemoveBackButtonEvent(handler);
    backButton.SetBackButtonEvent(handler);
}

void PlaySceneUIController::SkillButtonAndroidBackButtonEvent() {
    if (PlaySceneManager* manager = PlaySceneManager::_sharedInstance) {
        manager->SetOnOffEvolveMode(false);
        manager->SetOnOffDestroyMode(false);
    }
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetOffMode();
    SetOffSkillInfoUI();
}

void PlaySceneUIController::SetOffSkillInfoUI() {
    if (AndroidBackButtonManager::_sharedInstance)
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent({this, "SkillButtonAndroidBackButtonEvent", {}});
}

void PlaySceneUIController::SetOnOffFeverModeUI(bool isOn) { _isFeverModeUIOn = isOn; }

void PlaySceneUIController::SetGatchaTabButtonState(GatchaTabButtonNotiState state) { _gatchaTabNotiState = state; }

void PlaySceneUIController::SetOnOffAdSortUI(bool isOn) { _isSortUIOn = isOn; }

void PlaySceneUIController::SetRideInfoButtonUI() { _isRideInfoNotiOn = true; }

int PlaySceneUIController::GetPrevStateCount() {
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    return board ? board->GetPrevStateCount() : 0;
}

bool PlaySceneUIController::CheckPossibleClearItem() {
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    return board && board->CheckPossibleClearItem();
}

bool PlaySceneUIController::CheckPossibleHammerItem() {
    PlayBoardController* board = PlayBoardController::_sharedInstance;
    return board && board->CheckPossibleHammerItem();
}
