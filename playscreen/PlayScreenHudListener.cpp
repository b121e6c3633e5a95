#include "playscreen/PlayScreenHudListener.h"

#include "engine/util/Log.h"
#include "playscreen/PlaySceneUIController.h"
#include "tutorial/TutorialInfoUIController.h"

namespace {
PlaySceneUIController* Hud() { return PlaySceneUIController::_sharedInstance; }
}  // namespace

void PlayScreenHudListener::Install() {
    static PlayScreenHudListener listener;
    HudListener::SetListener(&listener);
}

void PlayScreenHudListener::SetCoinText(int32_t coin) {
    if (Hud()) Hud()->SetCoinText(coin);
}

void PlayScreenHudListener::SetSkillUI(float skillPoint) {
    if (Hud()) Hud()->SetSkillUI(skillPoint);
}

void PlayScreenHudListener::SetGatchaTabButtonState(GatchaTabButtonNotiState state) {
    if (Hud()) Hud()->SetGatchaTabButtonState(state);
}

void PlayScreenHudListener::SetTabIsEnabled(bool isEnabled) {
    if (Hud()) Hud()->SetTabIsEnabled(isEnabled);
}

void PlayScreenHudListener::SetRideInfoButtonUI() {
    if (Hud()) Hud()->SetRideInfoButtonUI();
}

void PlayScreenHudListener::SetOffRideInfoNoti() {
    if (Hud()) Hud()->SetOffRideInfoNoti();
}

void PlayScreenHudListener::SetOnGooglePlayButton() {
    if (Hud()) Hud()->SetOnGooglePlayButton();
}

void PlayScreenHudListener::SetOnOffSpecialGiftUI(bool isOn) {
    if (Hud()) Hud()->SetOnOffSpecialGiftUI(isOn);
}

void PlayScreenHudListener::SetOnOffAdSortUI(bool isOn) {
    if (Hud()) Hud()->SetOnOffAdSortUI(isOn);
}

bool PlayScreenHudListener::CheckItemAvailable(ItemType itemType) const {
    return Hud() && Hud()->CheckItemAvailable(itemType);
}

void PlayScreenHudListener::SetOnOffItemButtonInteractable(ItemType itemType, bool interactable) {
    if (Hud()) Hud()->SetOnOffItemButtonInteractable(itemType, interactable);
}

void PlayScreenHudListener::SetOnSkillInfoUI(ItemType itemType) {
    if (Hud()) Hud()->SetOnSkillInfoUI(itemType);
}

void PlayScreenHudListener::SetOnOffButtonAdState(bool isOn) {
    if (Hud()) Hud()->SetOnOffButtonAdState(isOn);
}

void PlayScreenHudListener::SetOnOffFeverModeUI(bool isOn) {
    if (Hud()) Hud()->SetOnOffFeverModeUI(isOn);
}

void PlayScreenHudListener::OpenHelp() {
    if (TutorialInfoUIController* help = TutorialInfoUIController::_sharedInstance) help->SetOnUI(false);
}
