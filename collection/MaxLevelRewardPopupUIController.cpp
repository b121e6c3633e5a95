#include "collection/MaxLevelRewardPopupUIController.h"

#include <string>

#include "catalogue/RideManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
    _rewardIcon = self->RequireComponent<RectTransform>("Popup/GetRewardButton/Icon");
    Button::Bind(_recieveButton, "Popup/GetRewardButton", [this] {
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
    CentreRewardRow();
    SetOnPanel();
    SetPanelBackButtonEvent(kBackButtonEvent, [this] { CloseUI(); });
}

void MaxLevelRewardPopupUIController::CentreRewardRow() {
    Text* text = _rewardText;
    RectTransform* icon = _rewardIcon;
    auto* textRect = text ? text->GetGameObject()->GetComponent<RectTransform>() : nullptr;
    if (!icon || !textRect) return;
    // The amount is left-aligned in its rect, so its left edge is where the glyphs start.
    const float iconWidth = icon->GetSizeDelta().x;
    const float rowWidth = iconWidth + kRewardIconGap + text->GetPreferredWidth();
    const float left = -rowWidth / 2;
    icon->SetAnchoredPosition({left + iconWidth / 2, icon->GetAnchoredPosition().y});
    const float textLeft = left + iconWidth + kRewardIconGap;
    const float pivotOffset = textRect->GetPivot().x * textRect->GetSizeDelta().x;
    textRect->SetAnchoredPosition({textLeft + pivotOffset, textRect->GetAnchoredPosition().y});
}

void MaxLevelRewardPopupUIController::CloseUI() {
    ClosePanel();
    RemovePanelBackButtonEvent(kBackButtonEvent);
}
