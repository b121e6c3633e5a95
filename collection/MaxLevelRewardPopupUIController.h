#pragma once
// The popup that announces the coins paid for a lottery copy of a skin already at its maximum
// level: the ride's picture, "Gacha_Text03" with the amount, and "x" and the amount on the
// receive button. It only announces: the lottery has paid the coins before it opens. The receive
// button and the back key close it.
//
// Scene objects (an instance of "Prefabs/Panel"): "Popup/Ride" (Image), "Popup/ScriptText" (Text),
// "Popup/GetRewardButton" (Button) and its "Icon" and "CoinText" (Text).
#include <cstdint>

#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "gameui/PanelController.h"

class Button;
class Image;
class RectTransform;
class Text;

class MaxLevelRewardPopupUIController : public PanelController,
                                        public SharedInstance<MaxLevelRewardPopupUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(MaxLevelRewardPopupUIController)
public:
    static constexpr const char* kBackButtonEvent = "MaxLevelRewardBackButtonEvent";

    void Awake() override;
    void OnDestroy() override;

    void SetOnUI(int tier, int skinIndex, int32_t coin);
    void CloseUI();

    static constexpr float kRewardIconGap = 18;  // between the coin icon and the amount

private:
    void CentreRewardRow();  // the coin icon and the amount side by side, centred on the button

    InstanceState<Image*> _rideImage;
    InstanceState<Text*> _scriptText;
    InstanceState<Button*> _recieveButton;
    InstanceState<Text*> _rewardText;
    InstanceState<RectTransform*> _rewardIcon;
};
