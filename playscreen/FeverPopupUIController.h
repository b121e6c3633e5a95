#pragma once
// The fever offer: a rewarded video that starts ten minutes of fever. A paid video sets the
// record's expiry to now + 10 minutes (a running fever is not extended), turns fever on, plays
// the boost music, saves the record and counts the video in "AdFeverCount". A failed video
// closes the popup and tells the player; a closed one closes it and leaves fever off.
//
// Scene object (prefab "Prefabs/FeverPopupUI"): "Popup/AdViewButton" and "Popup/CloseButton"
// (Button); its texts are fixed in its layout.
#include "engine/core/SharedInstance.h"
#include "gameui/PanelController.h"

class Button;

class FeverPopupUIController : public PanelController,
                               public SharedInstance<FeverPopupUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(FeverPopupUIController)
public:
    static constexpr float kBoostBgmSeconds = 54.308f;  // the boost music, then the game music

    FeverPopupUIController() = default;
    FeverPopupUIController(const FeverPopupUIController& o) = default;
    void Awake() override;
    void OnDestroy() override;

    void SetOnUI();  // Sfx Popup, opens, back key closes it
    void CloseUI();
    void OnAdViewButton();
    void OnCloseButton();
    // What a paid video grants.
    static void StartAdFever();

private:
    void BackButtonEvent();

    InstanceState<Button*> _adViewButton;
    InstanceState<Button*> _closeButton;
};
