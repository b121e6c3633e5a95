#pragma once
// The result screen opened when a game ends; the coins it shows and pays are ResultReward's.
// Opening it pays the game's reward (6 % of the population, rounded down) into the record at once
// and saves the record with a server copy;
// then the population and the coins count up from 0 while the buttons wait. Three actions follow:
// a rewarded video that pays the reward a second time (once per result; the button stays off
// after any outcome), the park view that hides the result content and, in a new app version,
// asks for a store review once, and the new game, which counts the coins into the wallet label,
// rebuilds the board (PlaySceneCommands::RestartGame), shows the play screen and, unless a video
// paid, shows an interstitial 0.5 s later when its cool time has passed. The back key does
// nothing while the screen shows.
//
// Scene objects: the wallet "Popup/Gold/Set" (an AnimationPlayer with the clip "Gold_CoinUp")
// and its label "Popup/Gold/Set/CoinText"; the result content "Popup/BackgroundImage" with the
// labels "PopulationText" ("Result_Score") and "CoinText" ("Result_Coin"), the buttons
// "ViewAdButton" and "RestartButton", and the effects "Direction_Ads-Coin2x" (double reward) and
// "Direction_Result-CoinSum" (coins into the wallet); the park view button "Popup/ViewButton"
// with its label "Text".
#include <cstdint>
#include <functional>

#include "board/ResultReward.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"
#include "engine/core/Tween.h"
#include "gameui/PanelController.h"

class AnimationPlayer;
class Button;
class GameObject;
class Text;

class ResultUIController : public PanelController, public SharedInstance<ResultUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(ResultUIController)
public:
    static constexpr float kScoreUpDelay = 1.0f;      // seconds before the count-up
    static constexpr float kAdCoinDelay = 0.4f;       // seconds from the paid video to its count-up
    static constexpr float kSlowCountSpeed = 0.667f;  // progress per second of the slow count-ups
    static constexpr float kWalletDelay = 0.7f;       // seconds from the new-game tap to the wallet count
    static constexpr float kRestartDelay = 1.0f;      // seconds the counted wallet stays
    static constexpr const char* kWalletClip = "Gold_CoinUp";
    static constexpr const char* kBackButtonEvent = "ResultBackButtonEvent";

    void Awake() override;
    void OnDestroy() override;

    // Opens the screen for a finished game of this population and pays its reward. A call while
    // the screen already shows a result is logged and changes nothing.
    void SetOnResultUI(int32_t population);
    void CloseUI();
    // The ad button: a rewarded video that pays the reward again.
    void ViewAd();
    // The restart button: the coins into the wallet, then a new game. Once per result.
    void RestartGame();
    // The view button: hides or shows the result content over the park.
    void ToggleParkView();

    int32_t GetPopulation() const { return _reward->GetPopulation(); }
    // This game's coins (ResultReward::GetResultCoin).
    static int32_t GetResultCoin(int32_t population);
    int32_t GetCoin() const { return _reward->GetCoin(); }
    int32_t GetPrevCoin() const { return _reward->GetPrevCoin(); }
    bool GetIsAdReward() const { return _reward->IsDoubled(); }
    bool GetIsParkView() const { return _isParkView.Get(); }

private:
    Sequence ScoreUpAction(int32_t population, int32_t coin);
    Sequence AdViewCoinGetAction(int32_t startValue, int32_t endValue);
    Sequence RestartAction(int32_t coinValue);
    Sequence ResultCoinUpAction();
    // A count from 0 to 1 over seconds (linear), bound to the panel.
    TweenHandle Count(float seconds, std::function<void(float)> onProgress);
    void SetButtonsInteractable(bool isInteractable);
    // Each label is rewritten only when its number changes, so a count-up does not rebuild an
    // unchanged text every frame.
    void ShowPopulation(int32_t population);
    void ShowThisGameCoin(int32_t coin);
    void ShowWallet(int32_t coin);
    void BackButtonEvent();
    void AskForReview();
    static void SetOnOff(GameObject* object, bool isOn);

    InstanceState<Text*> _coinText;
    InstanceState<AnimationPlayer*> _coinUpAni;
    InstanceState<GameObject*> _uiAnchor;
    InstanceState<GameObject*> _veil;  // the panel's dark veil, off in the park view
    InstanceState<Text*> _populationText;
    InstanceState<Text*> _thisGameCoinText;
    InstanceState<Button*> _adViewButton;
    InstanceState<Button*> _restartButton;
    InstanceState<Button*> _viewButton;
    InstanceState<Text*> _viewButtonText;
    InstanceState<ResultReward> _reward;  // the reward shown, its doubling and the wallet's figures
    InstanceState<GameObject*> _adRewardParticleObj;
    InstanceState<GameObject*> _rewardParticleObj;
    InstanceState<bool> _isParkView;
    InstanceState<bool> _isRestarting;
    InstanceState<SequenceHandle> _adCountHandle;
    InstanceState<int32_t> _shownPopulation{-1};
    InstanceState<int32_t> _shownThisGameCoin{-1};
    InstanceState<int32_t> _shownWallet{-1};
};
