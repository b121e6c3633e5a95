#pragma once
// What the other screens (the lottery, the collection, settings, the tutorials, the fever and
// in-play panels) tell the play screen's HUD: the coins or energy to show, a badge to set or
// clear, buttons to enable, the help pages to open again. The screens never include the HUD;
// the play screen fills in a listener and registers it (PlayScreenHudListener). Every operation
// has a default for a scene without a HUD: events are dropped, questions get the answer that
// turns nothing on.
#include <cstdint>

#include "board/ItemType.h"
#include "gameui/GatchaTabButtonNotiState.h"

class HudListener {
public:
    virtual ~HudListener() = default;

    // The registered listener, or one that takes the defaults when none is registered.
    static HudListener& GetSharedInstance();
    // Registers a listener (null: none) and returns the one it replaces.
    static HudListener* SetListener(HudListener* listener);

    // --- Counters
    virtual void SetCoinText(int32_t /*coin*/) {}
    virtual void SetSkillUI(float /*skillPoint*/) {}  // the energy gauge drawn at skillPoint

    // --- Tabs and badges
    virtual void SetGatchaTabButtonState(GatchaTabButtonNotiState /*state*/) {}
    virtual void SetTabIsEnabled(bool /*isEnabled*/) {}  // false while a panel must not be left
    virtual void SetRideInfoButtonUI() {}                // the new-ride mark on the collection tab, from the record
    virtual void SetOffRideInfoNoti() {}                 // the collection was looked at: the mark goes
    virtual void SetOnGooglePlayButton() {}              // the sign-in state changed: the top menu's buttons follow

    // --- Play screen offers and item buttons
    virtual void SetOnOffSpecialGiftUI(bool /*isOn*/) {}
    virtual void SetOnOffAdSortUI(bool /*isOn*/) {}
    virtual bool CheckItemAvailable(ItemType /*itemType*/) const { return false; }
    virtual void SetOnOffItemButtonInteractable(ItemType /*itemType*/, bool /*interactable*/) {}
    virtual void SetOnSkillInfoUI(ItemType /*itemType*/) {}  // the item's explanation over the board
    virtual void SetOnOffButtonAdState(bool /*isOn*/) {}     // the ad offers on the item buttons
    virtual void SetOnOffFeverModeUI(bool /*isOn*/) {}       // the HUD's fever look

    // --- Help
    virtual void OpenHelp() {}  // the help pages again (a replayed tutorial ended)
};
