#include "playscreen/HudFeverOffer.h"

#include <algorithm>
#include <string>

#include "board/FeverRule.h"
#include "data/GameDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "playscreen/FeverPopupUIController.h"
#include "playscreen/FeverUIController.h"
#include "playscreen/HudHost.h"
#include "services/TesselAudioManager.h"

namespace {
constexpr const char* kLeftPath = "TabAnchor/InGameUIAnchor/TopUI/LEFT/";
constexpr float kFeverFreeGap = 20;  // between the fever button's label and its "FREE"
constexpr float kFeverFreeX = -62;   // "FREE"'s own place, from the fever button's right edge
}  // namespace

void HudFeverOffer::Bind(HudHost& hud) {
    GameObject* self = hud.GetHudComponent().GetGameObject();
    const std::string left = kLeftPath;
    _feverAdUI = self->RequireObject(left + "Fever_Ads_View");
    _feverAdButton = hud.BindButton(left + "Fever_Ads_View/Button_ViewAds", [this] { OnFeverAdButton(); });
    _feverAdButtonImage = self->RequireObject(left + "Fever_Ads_View/Button_ViewAds/Image");
    _feverAdButtonText = self->RequireObject(left + "Fever_Ads_View/Button_ViewAds/Text");
    _feverAdButtonLabel = self->RequireComponent<Text>(left + "Fever_Ads_View/Button_ViewAds/Label");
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
    if (!isOn) PlaceFeverFreeText();
}

void HudFeverOffer::PlaceFeverFreeText() {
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

void HudFeverOffer::OnFeverAdButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    if (FeverPopupUIController* popup = FeverPopupUIController::_sharedInstance) popup->SetOnUI();
    else Log::Error("FEVER: no fever popup in the scene to open");
}
