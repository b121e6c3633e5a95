#include "playscreen/HudSpecialGift.h"

#include <string>

#include "data/GameDataManager.h"
#include "data/RecordCounter.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "playscreen/HudHost.h"
#include "playscreen/HudSideSlide.h"
#include "services/TesselAudioManager.h"

namespace {
constexpr const char* kGiftPath = "TabAnchor/InGameUIAnchor/TopUI/LEFT/PreRegistration_Reward";
constexpr const char* kGiftEffectClip = "Death_Blink";
constexpr float kBlinkDelay = 0.5f;  // after the gift has landed
}  // namespace

DateTime HudSpecialGift::GetSpecialGiftStart() { return DateTime::FromParts(2018, 3, 15); }

DateTime HudSpecialGift::GetSpecialGiftEnd() { return DateTime::FromParts(2018, 4, 5); }

void HudSpecialGift::Bind(HudHost& hud) {
    _hud = &hud;
    GameObject* self = hud.GetHudComponent().GetGameObject();
    const std::string gift = kGiftPath;
    _specialGiftObj = self->RequireObject(gift);
    _specialGiftButton = hud.BindButton(gift, [this] { OnSpecialGiftButton(); });
    _specialGiftEffect = self->RequireObject(gift + "/Death_Blink");
}

void HudSpecialGift::Stop() {
    if (GameObject* gift = _specialGiftObj) Tween::KillAll(gift);
}

void HudSpecialGift::SetOnOffSpecialGiftUI(bool isOn) {
    _hud->GetHudComponent().StopSequence(_giftHandle);
    _giftHandle = SequenceHandle{};
    GameObject* gift = _specialGiftObj;
    if (!gift) return;
    if (isOn) {
        const DateTime now = DateTime::Now();
        if (!(now > GetSpecialGiftStart() && now < GetSpecialGiftEnd())) return;
    }
    HudSideSlide::Slide(gift, isOn ? kGiftOnX : kGiftOffX, isOn);
}

void HudSpecialGift::OnSpecialGiftButton() {
    PlayerStatistics& record = GameDataManager::GetSharedInstance()._playerStat;
    if (_specialGiftButton) _specialGiftButton->SetInteractable(false);
    if (record._isSpecialThirdGift) return;  // given once only
    TesselAudioManager::Cue(SfxType::Button);
    record._isSpecialThirdGift = true;
    record._skillPointRechargeItem = RecordCounter::Add(record._skillPointRechargeItem, kSpecialGiftItemCount);
    GameDataManager::GetSharedInstance().SaveData(true);
    _hud->GetHudComponent().StopSequence(_giftHandle);
    _giftHandle = _hud->GetHudComponent().StartSequence(SpecialGiftAction());
}

Sequence HudSpecialGift::SpecialGiftAction() {
    GameObject* gift = _specialGiftObj;
    GameObject* icon = _hud->GetSkillIconObject();
    if (gift) Tween::KillAll(gift);  // the slide in gives way to the flight
    if (gift && icon) Tween::MoveWorld(gift, icon->GetWorldPosition(), kGiftFlySeconds, "easeInQuart");
    co_await Wait(kGiftFlySeconds);
    co_await Wait(kBlinkDelay);
    TesselAudioManager::Cue(SfxType::EnergyUp);
    if (GameObject* effect = _specialGiftEffect) {
        // Kept on the gift's parent so it plays on once the gift is gone.
        if (gift) effect->SetParent(gift->GetParent(), true);
        effect->SetActive(true);
        if (auto* blink = effect->GetComponent<AnimationPlayer>()) blink->Play(kGiftEffectClip);
    }
    if (gift) gift->SetActive(false);
    _hud->SetSkillRechargeItemCount();
}
