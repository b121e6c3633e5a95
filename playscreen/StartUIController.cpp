#include "playscreen/StartUIController.h"

#include <string>

#include "board/PlayBoardController.h"
#include "board/PlaySceneCommands.h"
#include "data/GameDataManager.h"
#include "data/RecordCounter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "playscreen/PlaySceneUIController.h"
#include "services/LocalizationManager.h"

QUILLBY_REGISTER_COMPONENT(StartUIController)

namespace {
// The item names, which say what each does to the game it starts.
constexpr const char* kItemNameList[kStartItemTypeCount] = {"StartItem_NoLevel1", "StartItem_BuildTopLevel",
                                                            "StartItem_FeverGauge"};

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
size_t Index(StartItemType itemType) { return static_cast<size_t>(itemType); }
int32_t& CountOf(StartItemType itemType) { return Record()._startItemCount[Index(itemType)]; }
}  // namespace

void StartUIController::Awake() {
    PanelController::Awake();
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _startButton = self->RequireComponent<Button>("Popup/StartButton");
    Button::Bind(_startButton, "Popup/StartButton", [this] { OnStartButton(); });
    for (int k = 0; k < kStartItemTypeCount; ++k) {
        const std::string path = "Popup/StartItem_" + std::to_string(k);
        Button* button = self->RequireComponent<Button>(path);
        _startItemButton.Get()[static_cast<size_t>(k)] = button;
        _startItemCountText.Get()[static_cast<size_t>(k)] = self->RequireComponent<Text>(path + "/Text_ItemCount");
        _selectedImage.Get()[static_cast<size_t>(k)] = self->RequireComponent<Image>(path + "/SelectedImage");
        Button::Bind(button, path, [this, k] { OnStartItemButton(static_cast<StartItemType>(k)); });
    }
    _itemInfoText = self->RequireComponent<Text>("Popup/Select_Item_Info");
}

void StartUIController::OnDestroy() { ReleaseSharedInstance(); }

bool StartUIController::IsAnyStartItemHeld() {
    for (int32_t count : Record()._startItemCount)
        if (count > 0) return true;
    return false;
}

void StartUIController::SetOnUI() {
    SetItemCount();
    RefreshItemInfoText();
    SetOnPanel();
}

void StartUIController::CloseUI() { ClosePanel(); }

void StartUIController::SetItemCount() {
    for (int k = 0; k < kStartItemTypeCount; ++k) {
        const auto itemType = static_cast<StartItemType>(k);
        if (Text* label = _startItemCountText.Get()[Index(itemType)]) label->SetText(std::to_string(CountOf(itemType)));
        SetSelected(itemType, false);
    }
}

bool StartUIController::IsSelected(StartItemType itemType) const {
    const Image* image = _selectedImage.Get()[Index(itemType)];
    return image && image->IsEnabled();
}

void StartUIController::SetSelected(StartItemType itemType, bool isSelected) {
    if (Image* image = _selectedImage.Get()[Index(itemType)]) image->SetEnabled(isSelected);
}

void StartUIController::OnStartItemButton(StartItemType itemType) {
    SetSelected(itemType, CountOf(itemType) > 0 && !IsSelected(itemType));
    RefreshItemInfoText();
}

void StartUIController::RefreshItemInfoText() {
    if (!_itemInfoText) return;
    const LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    std::string info;
    for (int k = 0; k < kStartItemTypeCount; ++k) {
        if (!IsSelected(static_cast<StartItemType>(k))) continue;
        const std::string* name = texts.GetLocalizedString(kItemNameList[k]);
        if (!info.empty()) info += "\n";
        info += name ? *name : kItemNameList[k];
    }
    _itemInfoText->SetText(info);
}

void StartUIController::OnStartButton() {
    // A selection only counts while the item is held (a count that fell since the screen opened).
    auto take = [this](StartItemType itemType) {
        if (!IsSelected(itemType) || CountOf(itemType) <= 0) return false;
        CountOf(itemType) = RecordCounter::Add(CountOf(itemType), -1);
        GameDataManager::GetSharedInstance().SaveData(false);
        return true;
    };
    ClosePanel();
    const bool isNoLevel1 = take(StartItemType::NO_LEVEL_1);
    const bool isFeverSkillGauge = take(StartItemType::FEVER_SKILL_GAUGE);
    const bool isBuildTopLevel = IsSelected(StartItemType::BUILD_TOP_LEVEL);
    for (int k = 0; k < kStartItemTypeCount; ++k) SetSelected(static_cast<StartItemType>(k), false);

    // The history is empty between games: the flags go with the new game's first snapshot.
    PrevData& history = GameDataManager::GetSharedInstance()._prevData;
    history._isNoLevel1Game = isNoLevel1;
    history._isFeverSkillGaugeGame = isFeverSkillGauge;
    if (PlaySceneCommands* scene = PlaySceneCommands::GetCurrent()) scene->RestartGame();
    else Log::Error("START: no play scene to start the new game");
    if (PlaySceneUIController::_sharedInstance) PlaySceneUIController::_sharedInstance->SetOnUI();

    if (isBuildTopLevel && CountOf(StartItemType::BUILD_TOP_LEVEL) > 0) {
        CountOf(StartItemType::BUILD_TOP_LEVEL) = RecordCounter::Add(CountOf(StartItemType::BUILD_TOP_LEVEL), -1);
        GameDataManager::GetSharedInstance().SaveData(false);
        if (PlayBoardController* board = PlayBoardController::_sharedInstance)
            board->RandomConstructRide(Record()._foundTier);
    }
}
