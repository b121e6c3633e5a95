#pragma once
// The one-time special gift of the play screen ("TopUI/LEFT/PreRegistration_Reward" with
// "Death_Blink"): offered only inside its date window, it slides in (x 170) or out (x -290) over
// 0.5 s; claimed, it gives 30 recharge items once, saved with a server copy, and flies to the
// energy icon. Part of PlaySceneUIController.
#include <cstdint>

#include "engine/core/InstanceState.h"
#include "engine/core/Sequence.h"
#include "engine/util/DateTime.h"

class Button;
class GameObject;
class HudHost;

class HudSpecialGift {
public:
    static constexpr float kGiftOnX = 170;
    static constexpr float kGiftOffX = -290;
    static constexpr int32_t kSpecialGiftItemCount = 30;
    static constexpr float kGiftFlySeconds = 0.5f;
    // The gift is offered only strictly between these two local times.
    static DateTime GetSpecialGiftStart();
    static DateTime GetSpecialGiftEnd();

    void Bind(HudHost& hud);
    void Stop();  // the gift's tweens end with the screen
    void SetOnOffSpecialGiftUI(bool isOn);
    void OnSpecialGiftButton();

private:
    Sequence SpecialGiftAction();

    InstanceState<HudHost*> _hud;
    InstanceState<GameObject*> _specialGiftObj;
    InstanceState<Button*> _specialGiftButton;
    InstanceState<GameObject*> _specialGiftEffect;
    InstanceState<SequenceHandle> _giftHandle;
};
