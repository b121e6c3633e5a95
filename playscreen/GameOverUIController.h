#pragma once
// The no-moves warning, shown the first time a swipe leaves the board without any possible
// move. Dismissing it (OK or the back key) sets the record's _isCantMovePopup, so the next swipe
// that moves nothing ends the game, and offers the ad-paid sort unless this game used it. Its
// title and message are fixed in its layout (labels with preset text ids).
//
// Scene object: the OK button "Popup/OkButton".
#include "engine/core/SharedInstance.h"
#include "gameui/PanelController.h"

class Button;

class GameOverUIController : public PanelController,
                             public SharedInstance<GameOverUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(GameOverUIController)
public:
    GameOverUIController() = default;
    GameOverUIController(const GameOverUIController& o) = default;

    void Awake() override;
    void OnDestroy() override;

    void SetOnUI();  // Warning, shows the panel, pushes its back-key handler
    void CloseUI();  // the sort offer when due, removes the handler, closes the panel
    void OnOkButton();

private:
    void BackButtonEvent();

    InstanceState<Button*> _okButton;
};
