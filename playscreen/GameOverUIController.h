#pragma once
// The no-moves warning, shown the first time a swipe leaves the board without any possible
// move. Dismissing it (OK or the back key) sets the record's _isCantMovePopup, so the next swipe
// that moves nothing ends the game. Its texts are fixed in its layout.
//
// Scene object: the OK button "Popup/OkButton".
#include "engine/core/InstanceState.h"
#include "playscreen/PanelController.h"
#include "engine/core/SharedInstance.h"

class Button;

class GameOverUIController : public PanelController, public SharedInstance<GameOverUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(GameOverUIController)
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOnUI();
    void CloseUI();
    void OnOkButton();

private:
    void BackButtonEvent();

    InstanceState<Button*> _okButton;
};
