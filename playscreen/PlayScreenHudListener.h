#pragma once
// The play screen's side of the screens' seam: each HudListener operation goes to the HUD
// (PlaySceneUIController) or the help pages (TutorialInfoUIController) found through their
// _sharedInstance; without a HUD in the scene the
// defaults apply. Installed once for the whole run by the game's setup (and by the test harness).
#include "gameui/HudListener.h"

class PlayScreenHudListener : public HudListener {
public:
    // Registers the one HUD listener with the screens.
    static void Install();

    void SetCoinText(int32_t coin) override;
    void SetSkillUI(float skillPoint) override;

    void SetGatchaTabButtonState(GatchaTabButtonNotiState state) override;
    void SetTabIsEnabled(bool isEnabled) override;
    void SetRideInfoButtonUI() override;
    void SetOffRideInfoNoti() override;
    void SetOnGooglePlayButton() override;

    void SetOnOffSpecialGiftUI(bool isOn) override;
    void SetOnOffAdSortUI(bool isOn) override;
    bool CheckItemAvailable(ItemType itemType) const override;
    void SetOnOffItemButtonInteractable(ItemType itemType, bool interactable) override;
    void SetOnSkillInfoUI(ItemType itemType) override;
    void SetOnOffButtonAdState(bool isOn) override;
    void SetOnOffFeverModeUI(bool isOn) override;

    void OpenHelp() override;
};
