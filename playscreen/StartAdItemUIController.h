#pragma once
// The start ad offer, opened 0.5 s after a new board for a player who has found a tier above 4:
// a rewarded video places a ride of the highest found tier (at most 17) on the board. No and the
// back key decline it; a video that fails leaves the offer open with its buttons enabled again
// and the "Pop_Ads_Title" popup; the end of a video (paid or not) closes it.
//
// Scene object: "Popup/Image_FoundMaxRides", "Popup/ScriptText", "Popup/NoButton",
// "Popup/YesButton".
#include "engine/core/SharedInstance.h"
#include "gameui/PanelController.h"

class Button;
class Image;
class Text;

class StartAdItemUIController : public PanelController,
                                public SharedInstance<StartAdItemUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(StartAdItemUIController)
public:
    static constexpr int kMaxOfferTier = 17;

    StartAdItemUIController() = default;
    StartAdItemUIController(const StartAdItemUIController&) = default;

    void Awake() override;
    void OnDestroy() override;

    void SetOnUI();  // the tier's picture and message, both buttons on, its back handler
    void CloseUI();  // removes the handler, closes the panel
    bool IsOnUI() const { return IsPanelOn(); }
    void OnNoButton();
    void OnYesButton();
    // The tier the offer grants: the highest found tier, at most 17.
    static int GetOfferTier();

private:
    void BackButtonEvent();
    void SetButtonsInteractable(bool isInteractable);
    static void LogStartRideGet(bool isGot);

    InstanceState<Image*> _rideImage;
    InstanceState<Text*> _scriptText;
    InstanceState<Button*> _noButton;
    InstanceState<Button*> _yesButton;
};
