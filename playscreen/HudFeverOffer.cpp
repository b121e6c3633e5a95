#include "playscreen/HudFeverOffer.h"

#include <string>

#include "board/FeverRule.h"
#include "data/GameDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/IconLabelLayout.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "playscreen/FeverPopupUIController.h"
#include "playscreen/FeverUIController.h"
#include "playscreen/HudHost.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

namespace {
constexpr const char* kLeftPath = "TabAnchor/InGameUIAnchor/TopUI/LEFT/";
}  // namespace

void HudFeverOffer::Bind(HudHost& hud) {
    GameObject* self = hud.GetHudComponent().GetGameObject();
    const std::string left = kLeftPath;
    _feverAdUI = self->RequireObject(left + "Fever_Ads_View");
    _feverAdButton = hud.BindButton(left + "Fever_Ads_View/Button_ViewAds", [this] { OnFeverAdButton(); });
    _feverAdButtonImage = self->RequireObject(left + "Fever_Ads_View/Button_ViewAds/Image");
    _feverAdButtonText = self->RequireObject(left + "Fever_Ads_View/Button_ViewAds/Text");
    _feverAdButtonLayout = self->RequireComponent<IconLabelLayout>(left + "Fever_Ads_View/Button_ViewAds");
    _feverUI = self->RequireComponent<FeverUIController>(left + "Fever_On");
}

void HudFeverOffer::SetOnOffFeverModeUI(bool isOn) {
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
        Log::Info("FEVER: the expiry " + expiry.ToString() + " lies more than " +
                  std::to_string(FeverRule::kFeverMinute) + " minutes ahead of the clock; it ends at " +
                  record._feverModeExpireTime.ToString());
        data.SaveData(false);
    }
    if (_feverAdUI) _feverAdUI->SetActive(false);
    if (!_feverUI) return;
    _feverUI->GetGameObject()->SetActive(true);
    _feverUI->SetRemainTime(record._feverModeExpireTime);
}

void HudFeverOffer::SetOnOffButtonAdState(bool isOn) {
    if (_feverAdButtonImage) _feverAdButtonImage->SetActive(isOn);
    if (_feverAdButtonText) _feverAdButtonText->SetActive(!isOn);
    // The label makes room for what now ends the row at once, not a frame later.
    if (_feverAdButtonLayout) _feverAdButtonLayout->Refresh();
}

void HudFeverOffer::OnFeverAdButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    if (FeverPopupUIController* popup = FeverPopupUIController::_sharedInstance) popup->SetOnUI();
    else Log::Error("FEVER: no fever popup in the scene to open");
}
