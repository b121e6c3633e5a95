#include "playscreen/PlaySceneUIController.h"

#include <algorithm>
#include <string>

#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "data/GameDataManager.h"
#include "data/Utility.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/Text.h"
#include "engine/util/Assert.h"
#include "engine/util/Easing.h"
#include "platform/PlatformServices.h"
#include "playscreen/AndroidBackButtonManager.h"
#include "playscreen/PlayingTutorialUIController.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PlaySceneUIController)

namespace {
constexpr const char* kInGameUIPath = "TabAnchor/InGameUIAnchor/";
constexpr const char* kTopUIPath = "TabAnchor/InGameUIAnchor/TopUI/";
constexpr const char* kBottomUIPath = "TabAnchor/InGameUIAnchor/BottomUI/";
constexpr const char* kSkillBackButtonEvent = "SkillButtonAndroidBackButtonEvent";
constexpr const char* kSkillCountUpClip = "SkillCountUp";
constexpr const char* kSkillValueClip = "Text_Info";     // the exact value's fade
constexpr const char* kRechargeFlashClip = "Fx_Button";  // the recharge button's flash
constexpr const char* kMaxSkillPointText = " / 200,000";
// Tall iOS screens (width / height below this) rest the bottom bars higher.
constexpr float kTallScreenAspect = 0.47f;
constexpr float kTallScreenBottomY = 60;

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
constexpr float kCellValue = static_cast<float>(Constants::_skillPointValue);
constexpr float kMaxSkillPoint = static_cast<float>(Constants::_maxSkillPointValue);
}  // namespace

void PlaySceneUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    const std::string top = kTopUIPath, bottom = kBottomUIPath;
    _populationText = self->RequireComponent<Text>(top + "LEFT/PopulationImage/PopulationText");
    _bestPopulationText = self->RequireComponent<Text>(top + "LEFT/PopulationImage/BestPopulationText");
    _coinText = self->RequireComponent<Text>(top + "LEFT/GoldImage/Set/CoinText");
    const std::string gauge = bottom + "SkillGauge/Gauge/";
    _skillValueText = self->RequireComponent<Text>(gauge + "Text_Info");
    _skillValueAnimation = self->RequireComponent<AnimationPlayer>(gauge + "Text_Info");
    _skillIconTransform = self->RequireObject(gauge + "SkillItemButton");
    _skillCountUpAnimation = self->RequireComponent<AnimationPlayer>(gauge + "SkillItemButton");
    _skillPointText = self->RequireComponent<Text>(gauge + "SkillItemButton/Text_SkillCount");
    _skillEffectObj = self->RequireObject(gauge + "Fx_EnergyFull");
    for (size_t k = 0; k < _gaugeImage->size(); ++k)
        _gaugeImage.Get()[k] = self->RequireComponent<Image>(gauge + std::to_string(k + 1));
    if (auto* infoImage = self->RequireComponent<PointerArea>(bottom + "SkillGauge/Gauge")) {
        infoImage->AddPointerDownListener([this](Vec2) { SkillInfoImageTouchBegin(); });
        infoImage->AddPointerUpListener([this](Vec2) { SkillInfoImageTouchEnd(); });
    }
    _skillItemButton = self->RequireComponent<Button>(bottom + "SkillGauge/Button_Recharge");
    _skillRechargeItemCountText = self->RequireComponent<Text>(bottom + "SkillGauge/Button_Recharge/Text_Count");
    _skillItemButtonEffect = self->RequireComponent<AnimationPlayer>(bottom + "SkillGauge/Button_Recharge/Fx_Button");
    if (_skillItemButton) _skillItemButton->AddListener([this] { OnSkillRechargeButton(); });
    for (const ItemInfo& item : kItemInfoList) {
        Button* button = self->RequireComponent<Button>(item._buttonPath);
        _itemButtonList.Get()[static_cast<size_t>(item._type)] = button;
        const ItemType type = item._type;
        if (button) button->AddListener([this, type] { OnItemButton(type); });
    }

    const std::string inGame = kInGameUIPath;
    _skillInfoUI = self->RequireObject(inGame + "SkillInfoUIAnchor");
    _skillInfoText = self->RequireComponent<Text>(inGame + "SkillInfoUIAnchor/InfoUIAnchor/Text");
    _skillCancelButton = self->RequireComponent<Button>(inGame + "SkillInfoUIAnchor/CancelButton");
    if (_skillCancelButton) _skillCancelButton->AddListener([this] { OnSkillCancelButton(); });
    if (Text* cancelLabel = self->RequireComponent<Text>(inGame + "SkillInfoUIAnchor/CancelButton/Text"))
        LocalizationManager::GetSharedInstance().SetLabelLocalization("Button_Cancel", cancelLabel);
    _topUIAnchor = self->RequireObject(inGame + "TopUI");
    _bottomUIAnchor = self->RequireObject(inGame + "BottomUI");
    _bottomTabButtonAnchor = self->RequireObject("BottmTapMenu_UI");

    const Vec2 screen = Engine::Get().GetScreenSize();
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::IOS && screen.y > 0 &&
        screen.x / screen.y < kTallScreenAspect) {
        _bottomUI_normal_posY = kTallScreenBottomY;
        _bottomTabUI_normal_posY = kTallScreenBottomY;
    }
    SetBarY(_bottomUIAnchor, _bottomUI_normal_posY);
    SetBarY(_bottomTabButtonAnchor, _bottomTabUI_normal_posY);
}

void PlaySceneUIController::Start() { SetSkillRechargeItemCount(); }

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
    const int full = static_cast<int>(skillPoint / kCellValue);
    const int rest = static_cast<int>(skillPoint) % Constants::_skillPointValue;
    std::array<Image*, kGaugeCellCount>& cells = _gaugeImage;

    // A cell that was not full before this drawing has just been completed.
    if (full >= 1 && full <= kGaugeCellCount) {
        Image* completed = cells[static_cast<size_t>(full - 1)];
        if (completed && completed->GetFillAmount() < 1 && _skillCountUpAnimation) _skillCountUpAnimation->Play(kSkillCountUpClip);
    }
    if (full == kGaugeCellCount) {
        if (_skillEffectObj && !_skillEffectObj->IsActiveSelf()) {
            SetOnOffSkillEffect(true);
            TesselAudioManager::Cue(SfxType::EnergyFull);
        }
        PlayerStatistics& record = Record();
        if (!record._isSkillTutorial) {
            record._isSkillTutorial = true;
            GameDataManager::GetSharedInstance().SaveData(false);
            if (PlayingTutorialUIController::_sharedInstance)
                PlayingTutorialUIController::_sharedInstance->SetOnUI(PlayingTutorialType::MagicWandTutorial);
            if (_isSortUIOn) SetOnOffAdSortUI(false);
        }
    } else if (_skillEffectObj && _skillEffectObj->IsActiveSelf()) {
        SetOnOffSkillEffect(false);
    }

    if (_skillPointText) _skillPointText->SetText(std::to_string(full));
    if (_skillValueText)
        _skillValueText->SetText(Utility::GetDecimalMarkNumber(static_cast<int>(skillPoint)) + kMaxSkillPointText);
    for (int k = 0; k < kGaugeCellCount; ++k) {
        Image* cell = cells[static_cast<size_t>(k)];
        if (!cell) continue;
        // A hidden cell keeps its object active, so an icon flying to it still shows.
        cell->SetEnabled(k <= full);
        cell->SetFillAmount(k < full ? 1.0f : k == full ? static_cast<float>(rest) / kCellValue : 0.0f);
    }
}

void PlaySceneUIController::SetOnOffSkillEffect(bool isOn) { _skillEffectObj->SetActive(isOn); }

void PlaySceneUIController::AddSkillPoint(float skillPoint) {
    PlayerStatistics& record = Record();
    record._skillPoint += skillPoint;
    if (record._skillPoint > kMaxSkillPoint) {
        record._skillPoint = kMaxSkillPoint;
        SetOnOffSkillItemButton(false);
    } else {
        SetOnOffSkillItemButton(true);
    }
    SetSkillUI(record._skillPoint);
    RefreshItemButtons();
}

void PlaySceneUIController::SetOnOffSkillItemButton(bool interactable) {
    if (_skillItemButton) _skillItemButton->SetInteractable(interactable);
}

void PlaySceneUIController::DelaySkillPointUp(GameObject* startT, float delay) {
    StartSequence(DelaySkillPointUpSequence(startT, delay));
}

Sequence PlaySceneUIController::DelaySkillPointUpSequence(GameObject* startT, float delay) {
    ++_delayedSkillPoint.Get();
    const float projected = Record()._skillPoint + static_cast<float>(_delayedSkillPoint.Get()) * kCellValue;
    SetOnOffSkillItemButton(projected < kMaxSkillPoint);
    const int cellIndex = std::clamp(static_cast<int>(projected) / Constants::_skillPointValue, 1, kGaugeCellCount) - 1;
    GameObject* start = startT ? startT : _bottomUIAnchor.Get();
    Image* cell = _gaugeImage.Get()[static_cast<size_t>(cellIndex)];
    if (start && cell) EffectManager::GetSharedInstance().PlayRefillSkillPointEffect(start, cell->GetGameObject());
    co_await Wait(delay);
    --_delayedSkillPoint.Get();
    SetSkillUI(PlayBoardController::AddRecordSkillPoint(kCellValue));
    TesselAudioManager::Cue(SfxType::EnergyUp);
    RefreshItemButtons();
}

void PlaySceneUIController::SetSkillRechargeItemCount() {
    if (_skillRechargeItemCountText) _skillRechargeItemCountText->SetText("x" + std::to_string(Record()._skillPointRechargeItem));
}

void PlaySceneUIController::OnSkillRechargeButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    PlayerStatistics& record = Record();
    if (record._skillPointRechargeItem < 1) return;
    DelaySkillPointUp(_skillItemButton ? _skillItemButton->GetGameObject() : nullptr, kRefillDelay);
    --record._skillPointRechargeItem;
    SetSkillRechargeItemCount();
    if (_skillItemButtonEffect) _skillItemButtonEffect->Play(kRechargeFlashClip);
}

void PlaySceneUIController::SkillInfoImageTouchBegin() {
    if (_skillValueAnimation) _skillValueAnimation->Stop();
    if (Text* text = _skillValueText) {
        Color color = text->GetColor();
        color.a = 1;
        text->SetColor(color);
    }
}

void PlaySceneUIController::SkillInfoImageTouchEnd() {
    if (_skillValueAnimation) _skillValueAnimation->Play(kSkillValueClip);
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
            SetOnSkillInfoUI(itemType);
            PushSkillBackButtonEvent();
            break;
        case ItemType::Hammer:
            manager->SetOnOffDestroyMode(true);
            board->SetOnHammerItemBoard();
            SetOnSkillInfoUI(itemType);
            PushSkillBackButtonEvent();
            break;
    }
    Record()._isSkillTutorial = true;
    if (_isSortUIOn) SetOnOffAdSortUI(false);
    // The targeted items report their use when a ride is tapped.
    if (itemType == ItemType::Undo || itemType == ItemType::Cleaner) PlaySceneManager::ReportItemUse(itemType);
}

void PlaySceneUIController::RefreshItemButtons() {
    for (const ItemInfo& item : kItemInfoList) SetOnOffItemButtonInteractable(item._type, CheckItemAvailable(item._type));
}

void PlaySceneUIController::PushSkillBackButtonEvent() {
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    const AndroidBackButtonManager::VoidCallback handler{this, kSkillBackButtonEvent,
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

void PlaySceneUIController::OnSkillCancelButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SkillButtonAndroidBackButtonEvent();
}

void PlaySceneUIController::SetOnSkillInfoUI(ItemType itemType) {
    const char* textId = itemType == ItemType::MagicStick ? "Skill_Magic" : itemType == ItemType::Hammer ? "Skill_Hammer" : nullptr;
    if (!textId) return;
    if (_skillInfoUI) _skillInfoUI->SetActive(true);
    if (_skillInfoText) LocalizationManager::GetSharedInstance().SetLabelLocalization(textId, _skillInfoText);
    StartSkillStateUI(true);
}

void PlaySceneUIController::SetOffSkillInfoUI() {
    if (AndroidBackButtonManager::_sharedInstance)
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent({this, kSkillBackButtonEvent, {}});
    if (_skillInfoUI) _skillInfoUI->SetActive(false);
    StartSkillStateUI(false);
}

bool PlaySceneUIController::IsSkillInfoUIOn() const { return _skillInfoUI && _skillInfoUI->IsActiveSelf(); }

void PlaySceneUIController::StartSkillStateUI(bool isOn) {
    // One slide moves the bars at a time: a mode left and entered again quickly starts over.
    StopSequence(_skillStateHandle);
    _skillStateHandle = StartSequence(SetSkillStateUI(isOn));
}

Sequence PlaySceneUIController::SetSkillStateUI(bool isOn) {
    GameObject* top = _topUIAnchor;
    GameObject* bottom = _bottomUIAnchor;
    GameObject* tab = _bottomTabButtonAnchor;
    float t = 0;
    if (isOn) {
        while (t < 1) {
            SetBarY(top, EaseOutBack(0, kTopUIOutY, t));
            t += 2 * Time::GetDeltaTime();
            SetBarY(bottom, EaseOutBack(0, kBottomUIOutY, t));
            SetBarY(tab, EaseOutBack(0, kBottomTabUIOutY, t));
            co_await NextFrame();
        }
        co_return;
    }
    while (t < 1) {
        SetBarY(top, EaseOutBack(kTopUIOutY, 0, t));
        t += 2 * Time::GetDeltaTime();
        SetBarY(bottom, EaseOutBack(kBottomUIOutY, _bottomUI_normal_posY, t));
        SetBarY(tab, EaseOutQuad(kBottomTabUIOutY, _bottomTabUI_normal_posY, t));
        co_await NextFrame();
    }
    SetBarY(top, 0);
    SetBarY(bottom, _bottomUI_normal_posY);
    SetBarY(tab, _bottomTabUI_normal_posY);
}

void PlaySceneUIController::SetBarY(GameObject* bar, float y) {
    if (!bar) return;
    Vec3 position = bar->GetLocalPosition();
    bar->SetLocalPosition({0, y, position.z});
}

float PlaySceneUIController::EaseOutBack(float start, float end, float t) {
    static const EaseFunction curve = Easing::Get("easeOutBack");
    return start + (end - start) * curve(t);
}

float PlaySceneUIController::EaseOutQuad(float start, float end, float t) {
    static const EaseFunction curve = Easing::Get("easeOutQuad");
    return start + (end - start) * curve(t);
}

void PlaySceneUIController::SetOnOffFeverModeUI(bool isOn) { _isFeverModeUIOn = isOn; }

void PlaySceneUIController::SetGatchaTabButtonState(GatchaTabButtonNotiState state) { _gatchaTabNotiState = state; }

void PlaySceneUIController::SetOnOffAdSortUI(bool isOn) { _isSortUIOn = isOn; }

void PlaySceneUIController::SetRideInfoButtonUI() { _isRideInfoNotiOn = true; }

void PlaySceneUIController::SetOffRideInfoNoti() { _isRideInfoNotiOn = false; }

void PlaySceneUIController::SetTabIsEnabled(bool /*isEnabled*/) {}

void PlaySceneUIController::SetOnOffButtonAdState(bool /*isOn*/) {}

void PlaySceneUIController::SetOnOffSpecialGiftUI(bool /*isOn*/) {}

void PlaySceneUIController::SetOnGooglePlayButton() {}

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
