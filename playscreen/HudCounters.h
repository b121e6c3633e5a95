#pragma once
// The play screen's top bar: the counters (population, best population with its label, coins
// with the coin info that shows while the coin image is held and then fades out) and the
// platform game-services buttons. Below "TabAnchor/InGameUIAnchor/TopUI": "LEFT/PopulationImage"
// with "PopulationText", "BestPopulationText", "BestLabel"; "LEFT/GoldImage" (a PointerArea) with
// "Set/CoinText" and "Set/Info" (clip "CoinInfo"); "RIGHT/GoogleAchievement",
// "RIGHT/GoogleLeaderboard". Part of PlaySceneUIController.
#include <cstdint>

#include "engine/core/InstanceState.h"
#include "engine/core/Sequence.h"

class AnimationPlayer;
class Button;
class CanvasGroup;
class GameObject;
class HudHost;
class Text;

class HudCounters {
public:
    void Bind(HudHost& hud);
    void Start();  // the best label laid out once its text is in

    void SetPopulationText(int32_t population);
    void SetBestPopulationText(int32_t population);
    void SetCoinText(int32_t coin);  // and the lottery tab's count of draws
    void CoinImageTouchBegin();
    void CoinImageTouchEnd();
    // Shows the platform game-services buttons (not on iOS).
    void SetOnGooglePlayButton();
    void OnAchievementButton();
    void OnLeaderboardButton();

private:
    Sequence DelayLayOutBestLabel();
    void LayOutBestLabel();

    InstanceState<HudHost*> _hud;
    InstanceState<Text*> _populationText;
    InstanceState<Text*> _bestPopulationText;
    InstanceState<Text*> _bestPopulationLabel;
    InstanceState<Text*> _coinText;
    InstanceState<GameObject*> _coinInfoObj;
    InstanceState<AnimationPlayer*> _coinInfoAnimation;
    InstanceState<CanvasGroup*> _coinInfoGroup;
    InstanceState<Button*> _achievementButton;
    InstanceState<Button*> _leaderboardButton;
};
