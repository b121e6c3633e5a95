#include "playscreen/FeverPopupUIController.h"

#include "board/Constants.h"
#include "board/FeverRule.h"
#include "data/GameDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "gameui/HudListener.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "platform/IGameServices.h"
#include "platform/PlatformServices.h"
#include "playscreen/InterstitialCoolTime.h"
#include "services/AdNetworkManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(FeverPopupUIController)

namespace {
constexpr const char* kBackButtonEvent = "BackButtonEvent";
constexpr const char* kBoostUpSetting = "AchievementBoostUp";
}  // namespace

void FeverPopupUIController::Awake() {
    PanelController::Awake();
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _adViewButton = self->RequireComponent<Button>("Popup/AdViewButton");
    _closeButton = self->RequireComponent<Button>("Popup/CloseButton");
    Button::Bind(_adViewButton, "Popup/AdViewButton", [this] { OnAdViewButton(); });
    Button::Bind(_closeButton, "Popup/CloseButton", [this] { OnCloseButton(); });
}

void FeverPopupUIController::OnDestroy() { ReleaseSharedInstance(); }

void FeverPopupUIController::SetOnUI() {
    TesselAudioManager::Cue(SfxType::Popup);
    SetOnPanel();
    SetPanelBackButtonEvent(kBackButtonEvent, [this] { BackButtonEvent(); });
}

void FeverPopupUIController::CloseUI() {
    ClosePanel();
    RemovePanelBackButtonEvent(kBackButtonEvent);
}

void FeverPopupUIController::BackButtonEvent() { CloseUI(); }

void FeverPopupUIController::OnCloseButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    CloseUI();
}

void FeverPopupUIController::OnAdViewButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    LoadingUIController::SetOnOff(true);
    AdNetworkManager::GetSharedInstance().ShowVideoAds(
        [] { StartAdFever(); },
        [] {
            LoadingUIController::SetOnOff(false);
            InterstitialCoolTime::ApplyRewardedVideoRule();
            if (FeverPopupUIController* popup = _sharedInstance) popup->CloseUI();
        },
        [] {
            LoadingUIController::SetOnOff(false);
            if (FeverPopupUIController* popup = _sharedInstance) popup->CloseUI();
            if (PopupUIController* popup = PopupUIController::_sharedInstance)
                popup->SetOnPopupUI("Pop_Ads_Title", "Pop_Ads_Text", "Button_Ok", {});
            else Log::Error("FEVER: no video to show, and no popup to say so");
        });
}

void FeverPopupUIController::StartAdFever() {
    if (TesselAudioManager* audio = TesselAudioManager::_sharedInstance)
        audio->RelayPlayBgm(BgmType::Boost, BgmType::GameBgm, kBoostBgmSeconds);
    GameDataManager& data = GameDataManager::GetSharedInstance();
    PlayerStatistics& record = data._playerStat;
    FeverRule::StartFever(record, DateTime::Now());
    IGameServices& gameServices = PlatformServices::GetGameServices();
    if (FeverRule::IsBoostAchievementReported(PlatformServices::GetDeviceInfo().GetPlatform(),
                                              gameServices.IsAuthenticated()))
        gameServices.ReportProgress(Settings::GetString(kBoostUpSetting, "achievement_boost_up"), 100);
    data.SaveData(false);
    HudListener::GetSharedInstance().SetOnOffFeverModeUI(true);
    data.SetAdFeverCount(data.GetAdFeverCount() + 1);
}
