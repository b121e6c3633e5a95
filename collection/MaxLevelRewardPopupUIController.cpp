#include "collection/MaxLevelRewardPopupUIController.h"

#include <string>

#include "catalogue/RideManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(MaxLevelRewardPopupUIController)

void MaxLevelRewardPopupUIController::Awake() {
    PanelController::Awake();
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _rideImage = self->RequireComponent<Image>("Popup/Ride");
    _scriptText = self->RequireComponent<Text>("Popup/ScriptText");
    _recieveButton = self->RequireComponent<Button>("Popup/GetRewardButton");
    _rewardText = self->RequireComponent<Text>("Popup/GetRewardButton/CoinText");
    if (_recieveButton) _recieveButton->AddListener([this] {
        TesselAudioManager::Cue(SfxType::UI_Button);
        CloseUI();
    });
}

void MaxLevelRewardPopupUIController::OnDestroy() { ReleaseSharedInstance(); }

void MaxLevelRewardPopupUIController::SetOnUI(int tier, int skinIndex, int32_t coin) {
    TesselAudioManager::Cue(SfxType::Popup);
    if (_rideImage) {
        _rideImage->SetSprite(RideManager::GetSharedInstance().GetRideSprite(tier, skinIndex));
        _rideImage->SetNativeSize();
    }
    const std::string amount = std::to_string(coin);
    LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace("Gacha_Text03", _scriptText, "*", amount);
    if (_rewardText) _rewardText->SetText("x" + amount);
    SetOnPanel();
    SetPanelBackButtonEvent(kBackButtonEvent, [this] { CloseUI(); });
}

void MaxLevelRewardPopupUIController::CloseUI() {
    ClosePanel();
    RemovePanelBackButtonEvent(kBackButtonEvent);
}
