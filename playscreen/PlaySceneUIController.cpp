#include "playscreen/PlaySceneUIController.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <string>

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
#include "data/Utility.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/Text.h"
#include "engine/util/Assert.h"
#include "engine/util/Easing.h"
#include "engine/util/Log.h"
#include "platform/IGameServices.h"
#include "platform/PlatformServices.h"
#include "gameui/AndroidBackButtonManager.h"
#include "playscreen/FeverPopupUIController.h"
#include "playscreen/FeverUIController.h"
#include "playscreen/InterstitialCoolTime.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "playscreen/PlayingTutorialUIController.h"
#include "services/AdNetworkManager.h"
#include "settings/LanguageSelectUIController.h"
#include "services/LocalizationManager.h"
#include "settings/SettingUIController.h"
#include "services/TesselAudioManager.h"
#include "tutorial/TutorialInfoUIController.h"
#include "data/RecordCounter.h"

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
// The item-mode info bar shows once the bottom bar is this far along its way out.
constexpr float kSkillInfoShowFraction = 0.5f;
// Tall iOS screens (width / height below this) rest the bottom bars higher.
constexpr float kTallScreenAspect = 0.47f;
constexpr float kTallScreenBottomY = 60;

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
    for (const ItemInfo& item : kItemInfoList) {
        Button* button = self->RequireComponent<Button>(item._buttonPath);
        _itemButtonList.Get()[static_cast<size_t>(item._type)] = button;
        const ItemType type = item._type;
        if (button) button->AddListener([this, type] { OnItemButton(type); });
    }

    const std::string inGame = kInGameUIPath;
    _skillInfoUI = self->RequireObject(inGame + "SkillInfoUIAnchor");
    _skillInfoGroup = self->RequireComponent<CanvasGroup>(inGame + "SkillInfoUIAnchor");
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
        for (int skin = 0; skin < rides.GetSkinCount(tier) && !isAnyNew; ++skin) isAnyNew = data.GetIsNewSkin(tier, skin);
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
    ReleaseSharedInstance();
}

void PlaySceneUIController::SetOnUI() {
    GetGameObject()->SetActive(true);
    GetGameObject()->SetLocalPosition({0, 0, 0});
    SetTab(TabState::Play);
}

void PlaySceneUIController::CloseUI() { GetGameObject()->SetLocalPosition({0, kHiddenY, 0}); }

bool PlaySceneUIController::IsOnUI() const {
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
        if (completed && completed->GetFillAmount() < 1 && _skillCountUpAnimation) _skillCountUpAnimation->Play(kSkillCountUpClip);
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
    record._skillPointRechargeItem = RecordCounter::Add(record._skillPointRechargeItem, -1);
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
    // Without a board no ride stands and no snapshot is kept.
    std::vector<int32_t>& tierList = _standingTierList.Get();
    tierList.clear();
    const PlayBoardController* board = PlayBoardController::_sharedInstance;
    if (board) board->GetStandingTiers(tierList);
    const ItemAvailability::Board state{tierList, board ? board->GetPrevStateCount() : 0, Record()._skillPoint};
    return ItemAvailability::CheckItemAvailable(itemType, state);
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
    if (!SkillPointGauge::CanPay(Record()._skillPoint, itemType)) {
        Log::Error("PLAYSCREEN: not enough energy for item " + std::to_string(static_cast<int>(itemType)) + "; not used");
        return;
    }
    const auto price = static_cast<float>(SkillPointGauge::GetPrice(itemType));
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
    if (IsSortUIOn()) SetOnOffAdSortUI(false);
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
    // The bar and its Cancel button lie where the item buttons rest: they show once the slide
    // has taken the bottom bar out from under them.
    SetSkillInfoShown(false);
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
            const float bottomY = EaseOutBack(0, kBottomUIOutY, t);
            SetBarY(bottom, bottomY);
            SetBarY(tab, EaseOutBack(0, kBottomTabUIOutY, t));
            if (bottomY <= kBottomUIOutY * kSkillInfoShowFraction) SetSkillInfoShown(true);
            co_await NextFrame();
        }
        SetSkillInfoShown(true);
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

void PlaySceneUIController::SetSkillInfoShown(bool isShown) {
    if (!_skillInfoGroup) return;
    _skillInfoGroup->SetAlpha(isShown ? 1.0f : 0.0f);
    _skillInfoGroup->SetBlocksRaycasts(isShown);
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
void PlaySceneUIController::SetGatchaTabButtonState(GatchaTabButtonNotiState state) { _tabBar.SetGatchaTabButtonState(state); }
void PlaySceneUIController::SetRideInfoButtonUI() { _tabBar.SetRideInfoButtonUI(); }
void PlaySceneUIController::SetOffRideInfoNoti() { _tabBar.SetOffRideInfoNoti(); }

void PlaySceneUIController::SetOnOffFeverModeUI(bool isOn) { _feverOffer.SetOnOffFeverModeUI(isOn); }
void PlaySceneUIController::SetOnOffButtonAdState(bool isOn) { _feverOffer.SetOnOffButtonAdState(isOn); }
void PlaySceneUIController::PlaceFeverFreeText() { _feverOffer.PlaceFeverFreeText(); }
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

DateTime PlaySceneUIController::GetSpecialGiftStart() { return DateTime::FromParts(2018, 3, 15); }
DateTime PlaySceneUIController::GetSpecialGiftEnd() { return DateTime::FromParts(2018, 4, 5); }
void PlaySceneUIController::SetOnOffSpecialGiftUI(bool isOn) { _specialGift.SetOnOffSpecialGiftUI(isOn); }
void PlaySceneUIController::OnSpecialGiftButton() { _specialGift.OnSpecialGiftButton(); }
