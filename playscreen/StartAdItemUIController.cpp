#include "playscreen/StartAdItemUIController.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "board/PlayBoardController.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "platform/PlatformServices.h"
#include "playscreen/InterstitialCoolTime.h"
#include "services/AdNetworkManager.h"
#include "services/LocalizationManager.h"
#include "services/Statlark.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(StartAdItemUIController)

namespace {
constexpr const char* kBackButtonEvent = "BackButtonEvent";

}  // namespace

void StartAdItemUIController::Awake() {
    PanelController::Awake();
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _rideImage = self->RequireComponent<Image>("Popup/Image_FoundMaxRides");
    _scriptText = self->RequireComponent<Text>("Popup/ScriptText");
    _noButton = self->RequireComponent<Button>("Popup/NoButton");
    _yesButton = self->RequireComponent<Button>("Popup/YesButton");
    Button::Bind(_noButton, "Popup/NoButton", [this] { OnNoButton(); });
    Button::Bind(_yesButton, "Popup/YesButton", [this] { OnYesButton(); });
}

void StartAdItemUIController::OnDestroy() { ReleaseSharedInstance(); }

int StartAdItemUIController::GetOfferTier() {
    return std::min(kMaxOfferTier, GameDataManager::GetSharedInstance()._playerStat._foundTier);
}

void StartAdItemUIController::SetOnUI() {
    TesselAudioManager::Cue(SfxType::Popup);
    const int tier = GetOfferTier();
    if (_rideImage) {
        _rideImage->SetSprite(RideManager::GetSharedInstance().GetRideSprite(
            tier, GameDataManager::GetSharedInstance().GetSelectedSkinIndex(tier)));
        _rideImage->SetNativeSize();
    }
    LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace("Pop_Start_Text", _scriptText, "*",
                                                                             std::to_string(tier));
    SetOnPanel();
    SetButtonsInteractable(true);
    SetPanelBackButtonEvent(kBackButtonEvent, [this] { BackButtonEvent(); });
}

void StartAdItemUIController::CloseUI() {
    RemovePanelBackButtonEvent(kBackButtonEvent);
    ClosePanel();
}

void StartAdItemUIController::SetButtonsInteractable(bool isInteractable) {
    for (Button* button : {_noButton.Get(), _yesButton.Get()})
        if (button) button->SetInteractable(isInteractable);
}

void StartAdItemUIController::LogStartRideGet(bool isGot) {
    PlatformServices::GetAppEventLog().LogAppEvent("advertisement",
                                                   {{"start_ride_get", std::string(isGot ? "true" : "false")}});
    nlohmann::ordered_json data;
    data["start_ride_get"] = isGot;
    Statlark::GetSharedInstance().Set("advertisement", std::move(data));
}

void StartAdItemUIController::OnNoButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    LogStartRideGet(false);
    CloseUI();
}

void StartAdItemUIController::BackButtonEvent() {
    LogStartRideGet(false);
    CloseUI();
}

void StartAdItemUIController::OnYesButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    SetButtonsInteractable(false);
    LoadingUIController::SetOnOff(true);
    AdNetworkManager::GetSharedInstance().ShowVideoAds(
        [] {
            if (PlayBoardController* board = PlayBoardController::_sharedInstance)
                board->RandomConstructRide(GetOfferTier());
            else Log::Error("START: the video paid a start ride, and there is no board to place it on");
            LogStartRideGet(true);
        },
        [this] {
            InterstitialCoolTime::ApplyRewardedVideoRule();
            CloseUI();
            LoadingUIController::SetOnOff(false);
        },
        [this] {
            SetButtonsInteractable(true);
            LoadingUIController::SetOnOff(false);
            if (PopupUIController* popup = PopupUIController::_sharedInstance)
                popup->SetOnPopupUI("Pop_Ads_Title", "Pop_Ads_Text", "Button_Ok", {});
            else Log::Error("START: no video to show, and no popup to say so");
        });
}
