#pragma once
// The play screen's fever corner: the offer ("TopUI/LEFT/Fever_Ads_View" with its button
// "Button_ViewAds" and that button's "Image", "Text" and "Label") while fever is off, the
// countdown ("TopUI/LEFT/Fever_On", a FeverUIController) while it is on. Part of
// PlaySceneUIController.
#include "engine/core/InstanceState.h"

class Button;
class FeverUIController;
class GameObject;
class HudHost;
class IconLabelLayout;
class Text;

class HudFeverOffer {
public:
    void Bind(HudHost& hud);
    // On: the offer hidden, the countdown shown from the record's expiry, first cut to at most
    // ten minutes from now (FeverRule). Off: the offer shown, the countdown hidden.
    void SetOnOffFeverModeUI(bool isOn);
    bool IsFeverModeUIOn() const { return _isFeverModeUIOn; }
    void SetOnOffButtonAdState(bool isOn);  // the offer button's video mark (true) or its text
    void OnFeverAdButton();                 // opens the fever popup

private:
    InstanceState<GameObject*> _feverAdUI;
    InstanceState<Button*> _feverAdButton;
    InstanceState<GameObject*> _feverAdButtonImage;
    InstanceState<GameObject*> _feverAdButtonText;
    InstanceState<IconLabelLayout*> _feverAdButtonLayout;
    InstanceState<FeverUIController*> _feverUI;
    InstanceState<bool> _isFeverModeUIOn{false};
};
