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
constexpr Color kTabTextColor{1, 1, 1, 1};
constexpr Color kSelectedTabTextColor{0.227f, 0.173f, 0.353f, 1};  // the dark ink, #3a2c5a
constexpr const char* kInGameUIPath = "TabAnchor/InGameUIAnchor/";
constexpr const char* kTopUIPath = "TabAnchor/InGameUIAnchor/TopUI/";
constexpr const char* kBottomUIPath = "TabAnchor/InGameUIAnchor/BottomUI/";
constexpr const char* kSkillBackButtonEvent = "SkillButtonAndroidBackButtonEvent";
constexpr const char* kSkillCountUpClip = "SkillCountUp";
constexpr const char* kSkillValueClip = "Text_Info";     // the exact value's fade
constexpr const char* kRechargeFlashClip = "Fx_Button";  // the recharge button's flash
constexpr const char* kMaxSkillPointText = " / 200,000";
constexpr const char* kTabBackButtonEvent = "TabChangeAndroidBackButtonEvent";
constexpr const char* kMenuBackButtonEvent = "AndroidBackButtonEvent";
constexpr const char* kCreditBackButtonEvent = "CreditUIBackButtonEvent";
constexpr const char* kCoinInfoClip = "CoinInfo";
constexpr const char* kGiftEffectClip = "Death_Blink";
constexpr const char* kTabBarPath = "BottmTapMenu_UI/";
constexpr const char* kOrderUpSetting = "AchievementOrderUp";
constexpr const char* kTabEase = "easeOutExpo";
constexpr float kBestLabelGap = 14;  // between the best score's label and its number
constexpr float kFeverFreeGap = 20;  // between the fever button's label and its "FREE"
constexpr float kFeverFreeX = -62;
// The item-mode info bar shows once the bottom bar is this far along its way out.
constexpr float kSkillInfoShowFraction = 0.5f;   // "FREE"'s own place, from the fever button's right edge
constexpr float kPanelMusicVolume = 0.5f;
// Tall iOS screens (width / height below this) rest the bottom bars higher.
constexpr float kTallScreenAspect = 0.47f;
constexpr float kTallScreenBottomY = 60;

PlayerStatistics& Record() { return GameDataManager::GetSharedInstance()._playerStat; }
constexpr float kCellValue = static_cast<float>(Constants::_skillPointValue);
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
    const std::string top = kTopUIPath, bottom = kBottomUIPath, inGame = kInGameUIPath, tabBar = kTabBarPath;
    auto bindButton = [self](const std::string& path, std::function<void()> onClick) {
        Button* button = self->RequireComponent<Button>(path);
        if (button) button->AddListener(std::move(onClick));
        return button;
    };
    _tabAnchor = self->RequireObject("TabAnchor");
    _leftAnchor = self->RequireObject(top + "LEFT");
    _rightAnchor = self->RequireObject(top + "RIGHT");

    // Counters and the coin info.
    _bestPopulationLabel = self->RequireComponent<Text>(top + "LEFT/PopulationImage/BestLabel");
    _coinInfoObj = self->RequireObject(top + "LEFT/GoldImage/Set/Info");
    _coinInfoAnimation = self->RequireComponent<AnimationPlayer>(top + "LEFT/GoldImage/Set/Info");
    _coinInfoGroup = self->RequireComponent<CanvasGroup>(top + "LEFT/GoldImage/Set/Info");
    if (auto* coinImage = self->RequireComponent<PointerArea>(top + "LEFT/GoldImage")) {
        coinImage->AddPointerDownListener([this](Vec2) { CoinImageTouchBegin(); });
        coinImage->AddPointerUpListener([this](Vec2) { CoinImageTouchEnd(); });
    }

    // Top menu, credits and the game services.
    _topMenuAnchor = self->RequireObject(top + "TopMenu");
    // The closed menu waits just above the screen's top edge: hidden, so that the top bar's
    // overshoot on its way back from an item mode never pulls it into view.
    if (_topMenuAnchor) _topMenuAnchor->SetActive(false);
    _topMenuButton = bindButton(top + "RIGHT/TopButton", [this] {
        TesselAudioManager::Cue(SfxType::UI_Button);
        SetOnOffTopMenuUI(true);
    });
    _topMenuCloseButton = bindButton(top + "TopMenu/Button_Close", [this] {
        TesselAudioManager::Cue(SfxType::UI_Button);
        SetOnOffTopMenuUI(false);
    });
    _topMenuCreditButton = bindButton(top + "TopMenu/CreditButton", [this] { SetOnOffCreditUI(true); });
    _topMenuRestartButton = bindButton(top + "TopMenu/RestartButton", [this] { OnRestartButton(); });
    _topMenuHelpButton = bindButton(top + "TopMenu/HelpButton", [this] { OnHelpButton(); });
    _topMenuMoreGamesButton = bindButton(top + "TopMenu/MoreGamesButton", [this] { OnMoreGamesButton(); });
    _achievementButton = bindButton(top + "RIGHT/GoogleAchievement", [this] { OnAchievementButton(); });
    _leaderboardButton = bindButton(top + "RIGHT/GoogleLeaderboard", [this] { OnLeaderboardButton(); });
    _creditUI = self->RequireObject(inGame + "Credits");
    _creditCloseButton = bindButton(inGame + "Credits/Frame/Button_Close", [this] { SetOnOffCreditUI(false); });
    const bool isKorean = LocalizationManager::GetSharedInstance().GetCurrentSystemLanguage() == kKoreanLanguage;
    if (GameObject* korean = self->RequireObject(inGame + "Credits/Frame/Text_Credits_Kor")) korean->SetActive(isKorean);
    if (GameObject* english = self->RequireObject(inGame + "Credits/Frame/Text_Credits_Eng")) english->SetActive(!isKorean);

    // Fever, the sort offer and the gift.
    _feverAdUI = self->RequireObject(top + "LEFT/Fever_Ads_View");
    _feverAdButton = bindButton(top + "LEFT/Fever_Ads_View/Button_ViewAds", [this] { OnFeverAdButton(); });
    _feverAdButtonImage = self->RequireObject(top + "LEFT/Fever_Ads_View/Button_ViewAds/Image");
    _feverAdButtonText = self->RequireObject(top + "LEFT/Fever_Ads_View/Button_ViewAds/Text");
    _feverAdButtonLabel = self->RequireComponent<Text>(top + "LEFT/Fever_Ads_View/Button_ViewAds/Label");
    _feverUI = self->RequireComponent<FeverUIController>(top + "LEFT/Fever_On");
    _sortUIAnchor = self->RequireObject(bottom + "BlockAlignUI");
    _sortButton = bindButton(bottom + "BlockAlignUI/AdViewButton", [this] { OnSortButton(); });
    _specialGiftObj = self->RequireObject(top + "LEFT/PreRegistration_Reward");
    _specialGiftButton = bindButton(top + "LEFT/PreRegistration_Reward", [this] { OnSpecialGiftButton(); });
    _specialGiftEffect = self->RequireObject(top + "LEFT/PreRegistration_Reward/Death_Blink");

    // Tab bar, its marks and badges, and the panels.
    for (int k = static_cast<int>(TabState::MyRide); k <= static_cast<int>(TabState::Setting); ++k) {
        const auto tabState = static_cast<TabState>(k);
        _bottomTabButton.Get()[static_cast<size_t>(k)] =
            bindButton(tabBar + "TabButton" + std::to_string(k), [this, tabState] { OnTabButton(tabState); });
    }
    _selectedArrowImage = self->RequireObject(tabBar + "SelectedArrow");
    _selectedImage = self->RequireObject(tabBar + "SelectedImage");
    _newRideNotiImage = self->RequireObject(tabBar + "TabButton1/Image_NewMark");
    _gatchaNotiObj = self->RequireObject(tabBar + "TabButton3/Notification_Enable_Gatcha");
    _gatchaCountText = self->RequireComponent<Text>(tabBar + "TabButton3/Notification_Enable_Gatcha/Set/Text_Count");
    _freeGatchaNotiObj = self->RequireObject(tabBar + "TabButton3/Notification_Gatcha_Free");
    std::array<GameObject*, kTabCount>& panels = _tabUIAnchor;
    panels[static_cast<size_t>(TabState::MyRide)] = self->RequireObject("TabAnchor/RideInfoTab");
    panels[static_cast<size_t>(TabState::Gatcha)] = self->RequireObject("TabAnchor/GatchaTab");
    panels[static_cast<size_t>(TabState::Setting)] = self->RequireObject("TabAnchor/SettingTab");

    // The panels sit side by side, one screen width apart.
    const Vec2 screen = Engine::Get().GetScreenSize();
    if (screen.x > 0 && screen.y > 0) _layoutWidth = screen.x * kLayoutHeight / screen.y;
    const float width = _layoutWidth;
    const std::pair<TabState, float> panelX[] = {{TabState::MyRide, -width}, {TabState::Gatcha, width}, {TabState::Setting, 2 * width}};
    for (const auto& [tabState, x] : panelX) {
        if (GameObject* panel = panels[static_cast<size_t>(tabState)]) {
            panel->SetLocalPosition({x, 0, panel->GetLocalPosition().z});
            SetTabCanvas(tabState, false);
        }
    }
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::IOS) {
        for (GameObject* group : {_leftAnchor.Get(), _rightAnchor.Get()})
            if (group) group->SetLocalPosition({0, 0, group->GetLocalPosition().z});
    }
    if (PlatformServices::GetGameServices().IsAuthenticated()) SetOnGooglePlayButton();
}

void PlaySceneUIController::Start() {
    SetSkillRechargeItemCount();
    const PlayerStatistics& record = Record();
    SetBestPopulationText(record._bestScore);
    StartSequence(DelayLayOutBestLabel());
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

Sequence PlaySceneUIController::DelayLayOutBestLabel() {
    // The label gets its text in its own Start.
    co_await NextFrame();
    LayOutBestLabel();
}

void PlaySceneUIController::LayOutBestLabel() {
    // The label's length differs by language: the number follows it.
    Text* label = _bestPopulationLabel;
    Text* number = _bestPopulationText;
    if (!label || !number) return;
    const Vec3 labelPosition = label->GetGameObject()->GetLocalPosition();
    const Vec3 numberPosition = number->GetGameObject()->GetLocalPosition();
    number->GetGameObject()->SetLocalPosition(
        {labelPosition.x + label->GetPreferredWidth() + kBestLabelGap, numberPosition.y, numberPosition.z});
}

void PlaySceneUIController::OnDestroy() {
    for (GameObject* object : {_tabAnchor.Get(), _selectedArrowImage.Get(), _selectedImage.Get(), _specialGiftObj.Get()})
        if (object) Tween::KillAll(object);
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

void PlaySceneUIController::SetPopulationText(int32_t population) {
    if (_populationText) _populationText->SetText(std::to_string(population));
}

void PlaySceneUIController::SetBestPopulationText(int32_t population) {
    if (_bestPopulationText) _bestPopulationText->SetText(std::to_string(population));
}

void PlaySceneUIController::SetCoinText(int32_t coin) {
    const std::string text = std::to_string(coin);
    if (_coinText) _coinText->SetText(text);
    // The thousands are the draws the coins pay for.
    if (coin >= Constants::_gatchaPrice && _gatchaCountText) _gatchaCountText->SetText(text.substr(0, text.size() - 3));
    if (!Record()._isFreeGatcha)
        SetGatchaTabButtonState(coin < Constants::_gatchaPrice ? GatchaTabButtonNotiState::None : GatchaTabButtonNotiState::Gatcha);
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

// --- Tabs -------------------------------------------------------------------------------------

namespace {
void SlideParkBackdrop(TabState tabState) {
    if (PlaySceneCommands* scene = PlaySceneCommands::GetCurrent()) scene->SlideParkForTab(tabState);
}

void SetBgmVolume(float volume) {
    if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance) audio->SetBgmVolume(volume);
}

void OpenAdsFailedPopup(const char* what) {
    if (PopupUIController* popup = PopupUIController::_sharedInstance) popup->SetOnPopupUI("Pop_Ads_Title", "Pop_Ads_Text", "Button_Ok", {});
    else Log::Error(std::string("PLAYSCREEN: no video for the ") + what + ", and no popup to say so");
}
}  // namespace

void PlaySceneUIController::OnTabButton(TabState tabState) {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetTab(tabState);
}

void PlaySceneUIController::SetTab(TabState tabState) {
    const auto newIndex = static_cast<int>(tabState);
    if (newIndex < static_cast<int>(TabState::MyRide) || newIndex > static_cast<int>(TabState::Setting)) {
        Log::Error("PLAYSCREEN: no tab " + std::to_string(newIndex));
        return;
    }
    const TabState oldTab = _tabState;
    for (int k = static_cast<int>(TabState::MyRide); k <= static_cast<int>(TabState::Setting); ++k)
        if (Button* button = _bottomTabButton.Get()[static_cast<size_t>(k)]) button->SetInteractable(k != newIndex);
    SlideParkBackdrop(tabState);
    // The panels passed on the way are drawn during the slide.
    const int from = std::min(static_cast<int>(oldTab), newIndex), to = std::max(static_cast<int>(oldTab), newIndex);
    for (int k = std::max(from, 1); k <= to; ++k) SetTabCanvas(static_cast<TabState>(k), true);
    SetOnOffTopMenuUI(false);
    if (oldTab == TabState::Setting) {
        if (LanguageSelectUIController* language = LanguageSelectUIController::_sharedInstance) language->CloseUI();
    } else if (oldTab == TabState::Gatcha) {
        if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance) audio->StopSfx(SfxType::Engine_Loop);
        if (GatchaUIController* gatcha = GatchaUIController::_sharedInstance) gatcha->RefreshUIState();
    }
    const float width = _layoutWidth;
    switch (tabState) {
        case TabState::MyRide:
            if (RideInfoUIController* rideInfo = RideInfoUIController::_sharedInstance) rideInfo->RefreshRideInfoUI();
            SlideTab(width, tabState);
            SetBgmVolume(kPanelMusicVolume);
            PushTabBackButtonEvent();
            break;
        case TabState::Play:
            SlideTab(0, tabState);
            SetBgmVolume(1);
            RemoveTabBackButtonEvent();
            if (GameDataManager::GetSharedInstance().GetInterstitialCoolTime() < DateTime::Now())
                InterstitialCoolTime::DelayOnInterstitial();
            break;
        case TabState::Gatcha:
            TesselAudioManager::Cue(SfxType::Engine);
            TesselAudioManager::Cue(SfxType::Engine_Loop);
            SlideTab(-width, tabState);
            SetBgmVolume(kPanelMusicVolume);
            if (GatchaUIController* gatcha = GatchaUIController::_sharedInstance) gatcha->RefreshUIState();
            PushTabBackButtonEvent();
            break;
        case TabState::Setting:
            if (SettingUIController* setting = SettingUIController::_sharedInstance) setting->SetOnSettingUI();
            SlideTab(-2 * width, tabState);
            SetBgmVolume(kPanelMusicVolume);
            PushTabBackButtonEvent();
            break;
    }
    _tabState = tabState;
}

void PlaySceneUIController::SlideTab(float x, TabState tabState) {
    if (GameObject* anchor = _tabAnchor) {
        Tween::KillAll(anchor);
        Tween::MoveLocal(anchor, {x, 0, anchor->GetLocalPosition().z}, kTabSlideSeconds, kTabEase).OnComplete([this] { TabTweenEnd(); });
    }
    // The selected tab sits on the light plate: its label turns to the dark ink to stay legible.
    for (size_t k = 0; k < _bottomTabButton->size(); ++k) {
        Button* tab = _bottomTabButton.Get()[k];
        GameObject* label = tab ? tab->GetGameObject()->Find("Text") : nullptr;
        if (Text* text = label ? label->GetComponent<Text>() : nullptr)
            text->SetColor(k == static_cast<size_t>(tabState) ? kSelectedTabTextColor : kTabTextColor);
    }
    Button* button = _bottomTabButton.Get()[static_cast<size_t>(tabState)];
    if (!button) return;
    const float markX = button->GetGameObject()->GetLocalPosition().x;
    for (GameObject* mark : {_selectedArrowImage.Get(), _selectedImage.Get()}) {
        if (!mark) continue;
        Tween::KillAll(mark);
        const Vec3 position = mark->GetLocalPosition();
        Tween::MoveLocal(mark, {markX, position.y, position.z}, kTabSlideSeconds, kTabEase);
    }
}

void PlaySceneUIController::TabTweenEnd() {
    for (TabState tabState : {TabState::MyRide, TabState::Gatcha, TabState::Setting}) SetTabCanvas(tabState, tabState == _tabState.Get());
}

void PlaySceneUIController::SetTabCanvas(TabState tabState, bool isOn) {
    const auto index = static_cast<size_t>(tabState);
    GameObject* panel = index < _tabUIAnchor->size() ? _tabUIAnchor.Get()[index] : nullptr;
    if (!panel) return;  // Play has no panel
    if (Canvas* canvas = panel->GetComponent<Canvas>()) canvas->SetEnabled(isOn);
}

void PlaySceneUIController::PushTabBackButtonEvent() {
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    const AndroidBackButtonManager::VoidCallback handler{this, kTabBackButtonEvent, [this] { TabChangeAndroidBackButtonEvent(); }};
    backButton.RemoveBackButtonEvent(handler);
    backButton.SetBackButtonEvent(handler);
}

void PlaySceneUIController::RemoveTabBackButtonEvent() {
    if (AndroidBackButtonManager::_sharedInstance)
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent({this, kTabBackButtonEvent, {}});
}

void PlaySceneUIController::TabChangeAndroidBackButtonEvent() { SetTab(TabState::Play); }

void PlaySceneUIController::SetTabIsEnabled(bool isEnabled) {
    for (int k = static_cast<int>(TabState::MyRide); k <= static_cast<int>(TabState::Setting); ++k)
        if (Button* button = _bottomTabButton.Get()[static_cast<size_t>(k)])
            button->SetInteractable(isEnabled && k != static_cast<int>(_tabState.Get()));
}

// --- Counters and badges ----------------------------------------------------------------------

void PlaySceneUIController::SetGatchaTabButtonState(GatchaTabButtonNotiState state) {
    if (state == _gatchaTabNotiState) return;
    const bool isFree = state == GatchaTabButtonNotiState::FreeGatcha;
    if (_gatchaNotiObj) _gatchaNotiObj->SetActive(state == GatchaTabButtonNotiState::Gatcha);
    if (_freeGatchaNotiObj) _freeGatchaNotiObj->SetActive(isFree);
    _gatchaTabNotiState = state;
}

void PlaySceneUIController::SetRideInfoButtonUI() {
    _isRideInfoNotiOn = true;
    if (_newRideNotiImage) _newRideNotiImage->SetActive(true);
}

void PlaySceneUIController::SetOffRideInfoNoti() {
    _isRideInfoNotiOn = false;
    if (_newRideNotiImage) _newRideNotiImage->SetActive(false);
}

void PlaySceneUIController::CoinImageTouchBegin() {
    if (_coinInfoObj) _coinInfoObj->SetActive(true);
    if (_coinInfoAnimation) _coinInfoAnimation->Stop();
    if (_coinInfoGroup) _coinInfoGroup->SetAlpha(1);
}

void PlaySceneUIController::CoinImageTouchEnd() {
    if (_coinInfoAnimation) _coinInfoAnimation->Play(kCoinInfoClip);
}

void PlaySceneUIController::SetOnGooglePlayButton() {
    // The phone platforms' own screens; the desktop services draw theirs. Not offered on iOS.
    if (PlatformServices::GetDeviceInfo().GetPlatform() == PlatformKind::IOS) return;
    for (Button* button : {_achievementButton.Get(), _leaderboardButton.Get()})
        if (button) button->GetGameObject()->SetActive(true);
}

void PlaySceneUIController::OnAchievementButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (gameServices.IsAuthenticated()) gameServices.ShowAchievementsUI();
}

void PlaySceneUIController::OnLeaderboardButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (gameServices.IsAuthenticated()) gameServices.ShowLeaderboardUI();
}

// --- Fever ------------------------------------------------------------------------------------

void PlaySceneUIController::SetOnOffFeverModeUI(bool isOn) {
    _isFeverModeUIOn = isOn;
    if (!isOn) {
        if (_feverAdUI) _feverAdUI->SetActive(true);
        if (_feverUI) _feverUI->GetGameObject()->SetActive(false);
        return;
    }
    // A fever lasts at most its ten minutes from now, whatever the clock said when it began.
    GameDataManager& data = GameDataManager::GetSharedInstance();
    PlayerStatistics& record = data._playerStat;
    const DateTime expiry = record._feverModeExpireTime;
    if (FeverRule::CapExpiry(record, DateTime::Now())) {
        Log::Info("FEVER: the expiry " + expiry.ToString() + " lies more than " + std::to_string(FeverRule::kFeverMinute) +
                  " minutes ahead of the clock; it ends at " + record._feverModeExpireTime.ToString());
        data.SaveData(false);
    }
    if (_feverAdUI) _feverAdUI->SetActive(false);
    if (!_feverUI) return;
    _feverUI->GetGameObject()->SetActive(true);
    _feverUI->SetRemainTime(record._feverModeExpireTime);
}

void PlaySceneUIController::SetOnOffButtonAdState(bool isOn) {
    if (_feverAdButtonImage) _feverAdButtonImage->SetActive(isOn);
    if (_feverAdButtonText) _feverAdButtonText->SetActive(!isOn);
    if (!isOn) PlaceFeverFreeText();
}

void PlaySceneUIController::PlaceFeverFreeText() {
    // "FREE" takes the video icon's place at the right end, but starts no closer to the
    // label than a gap, however wide the label is in the current language.
    Text* label = _feverAdButtonLabel;
    GameObject* freeObject = _feverAdButtonText;
    if (!label || !freeObject) return;
    auto* labelRect = label->GetGameObject()->GetComponent<RectTransform>();
    auto* freeRect = freeObject->GetComponent<RectTransform>();
    Text* freeText = freeObject->GetComponent<Text>();
    const GameObject* button = freeObject->GetParent();
    const auto* buttonRect = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!labelRect || !freeRect || !freeText || !buttonRect) return;
    const float labelRight = labelRect->GetAnchoredPosition().x + label->GetPreferredWidth();
    // The free text's anchor is the button's right edge; its pivot is its centre.
    const float fromRight = labelRight + kFeverFreeGap + freeText->GetPreferredWidth() / 2 - buttonRect->GetRect().w;
    freeRect->SetAnchoredPosition({std::max(kFeverFreeX, fromRight), freeRect->GetAnchoredPosition().y});
}

void PlaySceneUIController::OnFeverAdButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    if (FeverPopupUIController* popup = FeverPopupUIController::_sharedInstance) popup->SetOnUI();
    else Log::Error("FEVER: no fever popup in the scene to open");
}

// --- Top menu and credits ---------------------------------------------------------------------

void PlaySceneUIController::SetOnOffTopMenuUI(bool isOn) {
    if (isOn == _isMenuOn) return;
    _isMenuOn = isOn;
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    if (isOn) backButton.SetBackButtonEvent({this, kMenuBackButtonEvent, [this] { AndroidBackButtonEvent(); }});
    else backButton.RemoveBackButtonEvent({this, kMenuBackButtonEvent, {}});
    StopSequence(_topMenuHandle);
    _topMenuHandle = StartSequence(TopMenuSlide(isOn));
}

void PlaySceneUIController::AndroidBackButtonEvent() { SetOnOffTopMenuUI(false); }

Sequence PlaySceneUIController::TopMenuSlide(bool isOn) {
    GameObject* menu = _topMenuAnchor;
    if (!menu) co_return;
    const float start = menu->GetLocalPosition().y, end = isOn ? kTopMenuOpenY : kTopMenuClosedY;
    if (isOn) menu->SetActive(true);
    for (float t = 4 * Time::GetDeltaTime(); t < 1; t += 4 * Time::GetDeltaTime()) {
        SlideY(menu, EaseOutQuad(start, end, t));
        co_await NextFrame();
    }
    SlideY(menu, end);
    if (!isOn) menu->SetActive(false);
}

void PlaySceneUIController::SetOnOffCreditUI(bool isOn) {
    _isCreditOn = isOn;
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    const AndroidBackButtonManager::VoidCallback handler{this, kCreditBackButtonEvent, [this] { CreditUIBackButtonEvent(); }};
    backButton.RemoveBackButtonEvent(handler);
    if (isOn) backButton.SetBackButtonEvent(handler);
    StopSequence(_creditHandle);
    _creditHandle = StartSequence(CreditSlide(isOn));
}

bool PlaySceneUIController::IsCreditUIOn() const { return _isCreditOn; }

void PlaySceneUIController::CreditUIBackButtonEvent() { SetOnOffCreditUI(false); }

Sequence PlaySceneUIController::CreditSlide(bool isOn) {
    GameObject* credits = _creditUI;
    if (!credits) co_return;
    const float start = isOn ? kCreditHiddenY : 0, end = isOn ? 0 : kCreditHiddenY;
    if (isOn) credits->SetActive(true);
    for (float t = 0; t < 1; t += 2 * Time::GetDeltaTime()) {
        SlideY(credits, EaseOutQuad(start, end, t));
        co_await NextFrame();
    }
    SlideY(credits, end);
    if (!isOn) credits->SetActive(false);
}

void PlaySceneUIController::OnRestartButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    PopupUIController* popup = PopupUIController::_sharedInstance;
    if (!popup) {
        Log::Error("PLAYSCREEN: no popup for the restart confirmation");
        return;
    }
    popup->SetOnPopupUI("Pop_Restart_Title", "Pop_Restart_Text", "Button_Yes", "Button_No", [this] { RestartGame(); }, {});
}

void PlaySceneUIController::RestartGame() {
    // The abandoned game pays nothing.
    SetOnOffTopMenuUI(false);
    if (_isSortUIOn) SetOnOffAdSortUI(false);
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.ClearPrevData();
    data.SaveData(false);
    if (PlaySceneManager* manager = PlaySceneManager::_sharedInstance) manager->RegenerateGame();
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->RegenerateBoard();
    SetOnUI();
}

void PlaySceneUIController::OnHelpButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetOnOffTopMenuUI(false);
    const bool isSortUIOn = _isSortUIOn;
    if (TutorialInfoUIController* help = TutorialInfoUIController::_sharedInstance) help->SetOnUI(isSortUIOn);
    else Log::Error("PLAYSCREEN: no help pages in the scene to open");
    if (isSortUIOn) SetOnOffAdSortUI(false);
}

void PlaySceneUIController::OnMoreGamesButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    IDeviceInfo& device = PlatformServices::GetDeviceInfo();
    const std::string url = device.GetPlatform() == PlatformKind::IOS
                                ? Settings::GetString(kMoreGamesIosSetting, "https://quillby.example.com/games/ios")
                                : Settings::GetString(kMoreGamesSetting, "https://quillby.example.com/games");
    if (!device.OpenUrl(url)) Log::Error("PLAYSCREEN: could not open the other games' page " + url);
}

// --- Sort offer -------------------------------------------------------------------------------

void PlaySceneUIController::SetOnOffAdSortUI(bool isOn) {
    StopSequence(_sortHandle);
    _sortHandle = StartSequence(SortSlide(isOn));
}

Sequence PlaySceneUIController::SortSlide(bool isOn) {
    _isSortUIOn = isOn;
    GameObject* offer = _sortUIAnchor;
    if (!offer) co_return;
    // Hidden once out, so no other tab's view shows it at the side.
    if (isOn) offer->SetActive(true);
    const float start = offer->GetLocalPosition().x, end = isOn ? kSortOnX : kSortOffX;
    for (float t = 0; t < 1; t += 2 * Time::GetDeltaTime()) {
        SlideX(offer, EaseOutQuad(start, end, t));
        co_await NextFrame();
    }
    SlideX(offer, end);
    if (!isOn) offer->SetActive(false);
}

void PlaySceneUIController::OnSortButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetOnOffAdSortUI(false);
    LoadingUIController::SetOnOff(true);
    GameOverRule::Reset(Record());
    AdNetworkManager::GetSharedInstance().ShowVideoAds(
        [] {
            Record()._isAdViewSort = true;
            if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SortBuilding();
            IGameServices& gameServices = PlatformServices::GetGameServices();
            if (gameServices.IsAuthenticated())
                gameServices.ReportProgress(Settings::GetString(kOrderUpSetting, "achievement_order_up"), 100);
        },
        [] {
            LoadingUIController::SetOnOff(false);
            InterstitialCoolTime::ApplyRewardedVideoRule();
        },
        [] {
            LoadingUIController::SetOnOff(false);
            OpenAdsFailedPopup("sort");
        });
}

// --- Special gift -----------------------------------------------------------------------------

DateTime PlaySceneUIController::GetSpecialGiftStart() { return DateTime::FromParts(2018, 3, 15); }

DateTime PlaySceneUIController::GetSpecialGiftEnd() { return DateTime::FromParts(2018, 4, 5); }

void PlaySceneUIController::SetOnOffSpecialGiftUI(bool isOn) {
    StopSequence(_giftHandle);
    _giftHandle = StartSequence(GiftSlide(isOn));
}

Sequence PlaySceneUIController::GiftSlide(bool isOn) {
    GameObject* gift = _specialGiftObj;
    if (!gift) co_return;
    if (isOn) {
        const DateTime now = DateTime::Now();
        if (!(now > GetSpecialGiftStart() && now < GetSpecialGiftEnd())) co_return;
        gift->SetActive(true);
    }
    const float start = gift->GetLocalPosition().x, end = isOn ? kGiftOnX : kGiftOffX;
    for (float t = 0; t < 1; t += 2 * Time::GetDeltaTime()) {
        SlideX(gift, EaseOutQuad(start, end, t));
        co_await NextFrame();
    }
    SlideX(gift, end);
    if (!isOn) gift->SetActive(false);
}

void PlaySceneUIController::OnSpecialGiftButton() {
    PlayerStatistics& record = Record();
    if (_specialGiftButton) _specialGiftButton->SetInteractable(false);
    if (record._isSpecialThirdGift) return;  // given once only
    TesselAudioManager::Cue(SfxType::Button);
    record._isSpecialThirdGift = true;
    record._skillPointRechargeItem = RecordCounter::Add(record._skillPointRechargeItem, kSpecialGiftItemCount);
    GameDataManager::GetSharedInstance().SaveData(true);
    StopSequence(_giftHandle);
    _giftHandle = StartSequence(SpecialGiftAction());
}

Sequence PlaySceneUIController::SpecialGiftAction() {
    GameObject* gift = _specialGiftObj;
    GameObject* icon = _skillIconTransform;
    if (gift && icon) Tween::MoveWorld(gift, icon->GetWorldPosition(), kGiftFlySeconds, "easeInQuart");
    co_await Wait(kGiftFlySeconds);
    co_await Wait(0.5f);
    TesselAudioManager::Cue(SfxType::EnergyUp);
    if (GameObject* effect = _specialGiftEffect) {
        // Kept on the gift's parent so it plays on once the gift is gone.
        if (gift) effect->SetParent(gift->GetParent(), true);
        effect->SetActive(true);
        if (auto* blink = effect->GetComponent<AnimationPlayer>()) blink->Play(kGiftEffectClip);
    }
    if (gift) gift->SetActive(false);
    SetSkillRechargeItemCount();
}

void PlaySceneUIController::SlideX(GameObject* object, float x) {
    const Vec3 position = object->GetLocalPosition();
    object->SetLocalPosition({x, position.y, position.z});
}

void PlaySceneUIController::SlideY(GameObject* object, float y) {
    const Vec3 position = object->GetLocalPosition();
    object->SetLocalPosition({position.x, y, position.z});
}
