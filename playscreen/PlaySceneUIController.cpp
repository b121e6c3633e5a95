#include "playscreen/PlaySceneUIController.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/FeverRule.h"
#include "board/GameOverRule.h"
#include "board/ItemAvailability.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneCommands.h"
#include "board/PlaySceneManager.h"
#include "board/PlayingTutorialSchedule.h"
#include "board/SkillPointGauge.h"
#include "catalogue/RideManager.h"
#include "collection/GatchaUIController.h"
#include "collection/RideInfoUIController.h"
#include "data/GameDataManager.h"
#include "data/RecordCounter.h"
#include "data/Utility.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Assert.h"
#include "engine/util/Easing.h"
#include "engine/util/Log.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "platform/IGameServices.h"
#include "platform/PlatformServices.h"
#include "playscreen/FeverPopupUIController.h"
#include "playscreen/FeverUIController.h"
#include "playscreen/InterstitialCoolTime.h"
#include "playscreen/PlayingTutorialUIController.h"
#include "services/AdNetworkManager.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"
#include "settings/LanguageSelectUIController.h"
#include "settings/SettingUIController.h"
#include "tutorial/TutorialInfoUIController.h"

QUILLBY_REGISTER_COMPONENT(PlaySceneUIController)

namespace {
constexpr const char* kTopUIPath = "TabAnchor/InGameUIAnchor/TopUI/";
constexpr const char* kBottomUIPath = "TabAnchor/InGameUIAnchor/BottomUI/";
constexpr const char* kSkillCountUpClip = "SkillCountUp";
constexpr const char* kSkillValueClip = "Text_Info";     // the exact value's fade
constexpr const char* kRechargeFlashClip = "Fx_Button";  // the recharge button's flash
constexpr const char* kMaxSkillPointText = " / 200,000";

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
constexpr float kCellValue = static_cast<float>(Constants::_skillPointValue);
}  // namespace

void PlaySceneUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    const std::string bottom = kBottomUIPath;
    _counters.Bind(*this);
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
    _itemButtons.Bind(*this);
    BindHud();
}

void PlaySceneUIController::BindHud() {
    GameObject* self = GetGameObject();
    const std::string top = kTopUIPath;
    _leftAnchor = self->RequireObject(top + "LEFT");
    _rightAnchor = self->RequireObject(top + "RIGHT");
    _topMenu.Bind(*this);
    _feverOffer.Bind(*this);
    _sortOffer.Bind(*this);
    _specialGift.Bind(*this);
    _tabBar.Bind(*this);
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::IOS) {
        for (GameObject* group : {_leftAnchor.Get(), _rightAnchor.Get()})
            if (group) group->SetLocalPosition({0, 0, group->GetLocalPosition().z});
    }
    if (PlatformServices::GetGameServices().IsAuthenticated()) SetOnGooglePlayButton();
}

Button* PlaySceneUIController::BindButton(const std::string& path, std::function<void()> onClick) {
    Button* button = GetGameObject()->RequireComponent<Button>(path);
    if (button) button->AddListener(std::move(onClick));
    return button;
}

void PlaySceneUIController::Start() {
    SetSkillRechargeItemCount();
    const PlayerStatistics& record = Record();
    SetBestPopulationText(record._bestScore);
    _counters.Start();
    const RideManager& rides = RideManager::GetSharedInstance();
    const GameDataManager& data = GameDataManager::GetSharedInstance();
    bool isAnyNew = false;
    for (int tier = 1; tier <= rides.GetRideCount() && !isAnyNew; ++tier)
        for (int skin = 0; skin < rides.GetSkinCount(tier) && !isAnyNew; ++skin)
            isAnyNew = data.GetIsNewSkin(tier, skin);
    if (isAnyNew) SetRideInfoButtonUI();
    else SetOffRideInfoNoti();
    if (record._isFreeGatcha) SetGatchaTabButtonState(GatchaTabButtonNotiState::FreeGatcha);
    else if (record._coin >= Constants::_gatchaPrice) SetGatchaTabButtonState(GatchaTabButtonNotiState::Gatcha);
    if (!record._isSpecialThirdGift && record._isTutorialClear) SetOnOffSpecialGiftUI(true);
}

void PlaySceneUIController::OnDestroy() {
    _tabBar.Stop();
    _specialGift.Stop();
    _topMenu.Stop();
    _itemButtons.Stop();
    ReleaseSharedInstance();
}

void PlaySceneUIController::SetOnUI() {
    GetGameObject()->SetActive(true);
    GetGameObject()->SetLocalPosition({0, 0, 0});
    SetTab(TabState::Play);
}

// The object is moved away but stays active, so refills still waiting in a sequence can finish and
// pay their points.
void PlaySceneUIController::CloseUI() { GetGameObject()->SetLocalPosition({0, kHiddenY, 0}); }

bool PlaySceneUIController::IsOnUI() const {
    // The exact comparison works because CloseUI writes kHiddenY itself; a screen parked at
    // another height would count as open.
    return GetGameObject()->IsActiveSelf() && GetGameObject()->GetLocalPosition().y != kHiddenY;
}

void PlaySceneUIController::SetCoinText(int32_t coin) {
    _counters.SetCoinText(coin);
    _tabBar.ShowCoinDraws(coin);
}

void PlaySceneUIController::SetSkillUI(float skillPoint) {
    const int full = static_cast<int>(skillPoint / kCellValue);
    const int rest = static_cast<int>(skillPoint) % Constants::_skillPointValue;
    std::array<Image*, kGaugeCellCount>& cells = _gaugeImage;

    // A cell that was not full before this drawing has just been completed.
    if (full >= 1 && full <= kGaugeCellCount) {
        Image* completed = cells[static_cast<size_t>(full - 1)];
        if (completed && completed->GetFillAmount() < 1 && _skillCountUpAnimation)
            _skillCountUpAnimation->Play(kSkillCountUpClip);
    }
    if (full == kGaugeCellCount) {
        if (_skillEffectObj && !_skillEffectObj->IsActiveSelf()) {
            SetOnOffSkillEffect(true);
            TesselAudioManager::Cue(SfxType::EnergyFull);
        }
        PlayerStatistics& record = Record();
        if (PlayingTutorialSchedule::IsMagicWandTutorialDue(record, skillPoint)) {
            record._isSkillTutorial = true;
            GameDataManager::GetSharedInstance().SaveData(false);
            if (PlayingTutorialUIController::_sharedInstance)
                PlayingTutorialUIController::_sharedInstance->SetOnUI(PlayingTutorialType::MagicWandTutorial);
            if (IsSortUIOn()) SetOnOffAdSortUI(false);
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

// Needs the effect object to be bound; SetSkillUI tests that before both of its calls.
void PlaySceneUIController::SetOnOffSkillEffect(bool isOn) { _skillEffectObj->SetActive(isOn); }

void PlaySceneUIController::AddSkillPoint(float skillPoint) {
    PlayerStatistics& record = Record();
    SkillPointGauge::AddToRecord(record, skillPoint);
    // A full gauge takes no more cells: the recharge button works only below the cap.
    SetOnOffSkillItemButton(SkillPointGauge::IsRechargeOn(record._skillPoint));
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
    SetOnOffSkillItemButton(SkillPointGauge::IsRechargeOn(Record()._skillPoint, _delayedSkillPoint.Get()));
    const int cellIndex = std::clamp(static_cast<int>(projected) / Constants::_skillPointValue, 1, kGaugeCellCount) - 1;
    GameObject* start = startT ? startT : _itemButtons.GetBottomBar();
    Image* cell = _gaugeImage.Get()[static_cast<size_t>(cellIndex)];
    if (start && cell) EffectManager::GetSharedInstance().PlayRefillSkillPointEffect(start, cell->GetGameObject());
    co_await Wait(delay);
    --_delayedSkillPoint.Get();
    SetSkillUI(PlayBoardController::AddRecordSkillPoint(kCellValue));
    TesselAudioManager::Cue(SfxType::EnergyUp);
    RefreshItemButtons();
}

void PlaySceneUIController::SetSkillRechargeItemCount() {
    if (_skillRechargeItemCountText)
        _skillRechargeItemCountText->SetText("x" + std::to_string(Record()._skillPointRechargeItem));
}

void PlaySceneUIController::OnSkillRechargeButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    PlayerStatistics& record = Record();
    if (record._skillPointRechargeItem < 1) return;
    DelaySkillPointUp(_skillItemButton ? _skillItemButton->GetGameObject() : nullptr, kRefillDelay);
    record._skillPointRechargeItem = RecordCounter::Add(record._skillPointRechargeItem, -1);
    SetSkillRechargeItemCount();
    if (_skillItemButtonEffect) _skillItemButtonEffect->Play(kRechargeFlashClip);
}

void PlaySceneUIController::SkillInfoImageTouchBegin() {
    // Stopped before the alpha is set, or the running fade would go on changing it. The value then
    // stays opaque until the pointer is released.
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

// --- The parts' operations, as the screens call them -----------------------------------------

void PlaySceneUIController::SetPopulationText(int32_t population) { _counters.SetPopulationText(population); }
void PlaySceneUIController::SetBestPopulationText(int32_t population) { _counters.SetBestPopulationText(population); }
void PlaySceneUIController::CoinImageTouchBegin() { _counters.CoinImageTouchBegin(); }
void PlaySceneUIController::CoinImageTouchEnd() { _counters.CoinImageTouchEnd(); }
void PlaySceneUIController::SetOnGooglePlayButton() { _counters.SetOnGooglePlayButton(); }
void PlaySceneUIController::OnAchievementButton() { _counters.OnAchievementButton(); }
void PlaySceneUIController::OnLeaderboardButton() { _counters.OnLeaderboardButton(); }

void PlaySceneUIController::SetTab(TabState tabState) { _tabBar.SetTab(tabState); }
void PlaySceneUIController::TabTweenEnd() { _tabBar.TabTweenEnd(); }
void PlaySceneUIController::SetTabIsEnabled(bool isEnabled) { _tabBar.SetTabIsEnabled(isEnabled); }
void PlaySceneUIController::SetGatchaTabButtonState(GatchaTabButtonNotiState state) {
    _tabBar.SetGatchaTabButtonState(state);
}
void PlaySceneUIController::SetRideInfoButtonUI() { _tabBar.SetRideInfoButtonUI(); }
void PlaySceneUIController::SetOffRideInfoNoti() { _tabBar.SetOffRideInfoNoti(); }

void PlaySceneUIController::SetOnOffFeverModeUI(bool isOn) { _feverOffer.SetOnOffFeverModeUI(isOn); }
void PlaySceneUIController::SetOnOffButtonAdState(bool isOn) { _feverOffer.SetOnOffButtonAdState(isOn); }
void PlaySceneUIController::OnFeverAdButton() { _feverOffer.OnFeverAdButton(); }

void PlaySceneUIController::SetOnOffTopMenuUI(bool isOn) { _topMenu.SetOnOffTopMenuUI(isOn); }
void PlaySceneUIController::SetOnOffCreditUI(bool isOn) { _topMenu.SetOnOffCreditUI(isOn); }
bool PlaySceneUIController::IsCreditUIOn() const { return _topMenu.IsCreditUIOn(); }
void PlaySceneUIController::OnRestartButton() { _topMenu.OnRestartButton(); }
void PlaySceneUIController::RestartGame() { _topMenu.RestartGame(); }
void PlaySceneUIController::OnHelpButton() { _topMenu.OnHelpButton(); }
void PlaySceneUIController::OnMoreGamesButton() { _topMenu.OnMoreGamesButton(); }

void PlaySceneUIController::SetOnOffAdSortUI(bool isOn) { _sortOffer.SetOnOffAdSortUI(isOn); }
void PlaySceneUIController::OnSortButton() { _sortOffer.OnSortButton(); }

void PlaySceneUIController::SetOnOffSpecialGiftUI(bool isOn) { _specialGift.SetOnOffSpecialGiftUI(isOn); }
void PlaySceneUIController::OnSpecialGiftButton() { _specialGift.OnSpecialGiftButton(); }

bool PlaySceneUIController::CheckItemAvailable(ItemType itemType) const {
    return _itemButtons.CheckItemAvailable(itemType);
}
void PlaySceneUIController::SetOnOffItemButtonInteractable(ItemType itemType, bool interactable) {
    _itemButtons.SetOnOffItemButtonInteractable(itemType, interactable);
}
void PlaySceneUIController::RefreshItemButtons() { _itemButtons.RefreshItemButtons(); }
void PlaySceneUIController::OnItemButton(ItemType itemType) { _itemButtons.OnItemButton(itemType); }
Button* PlaySceneUIController::GetItemButton(ItemType itemType) const { return _itemButtons.GetItemButton(itemType); }
void PlaySceneUIController::SetOnSkillInfoUI(ItemType itemType) { _itemButtons.SetOnSkillInfoUI(itemType); }
void PlaySceneUIController::SetOffSkillInfoUI() { _itemButtons.SetOffSkillInfoUI(); }
void PlaySceneUIController::OnSkillCancelButton() { _itemButtons.OnSkillCancelButton(); }
bool PlaySceneUIController::IsSkillInfoUIOn() const { return _itemButtons.IsSkillInfoUIOn(); }
