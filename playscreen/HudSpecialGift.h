#pragma once
// The one-time special gift of the play screen ("TopUI/LEFT/PreRegistration_Reward" with
// "Death_Blink"): offered only inside its date window, it slides in (x 170) or out (x -290) over
// 0.5 s; claimed, it gives 30 recharge items once, saved with a server copy, and flies to the
// energy icon. Part of PlaySceneUIController.
#include "engine/core/InstanceState.h"
#include "engine/core/Sequence.h"

class Button;
class GameObject;
class PlaySceneUIController;

class HudSpecialGift {
public:
    void Bind(PlaySceneUIController& hud);
    void Stop();  // the gift's tweens end with the screen
    void SetOnOffSpecialGiftUI(bool isOn);
    void OnSpecialGiftButton();

private:
    Sequence SpecialGiftAction();

    InstanceState<PlaySceneUIController*> _hud;
    InstanceState<GameObject*> _specialGiftObj;
    InstanceState<Button*> _specialGiftButton;
    InstanceState<GameObject*> _specialGiftEffect;
    InstanceState<SequenceHandle> _giftHandle;
};
