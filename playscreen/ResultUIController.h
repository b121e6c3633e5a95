#pragma once
// The result screen opened when a game ends. For now it shows the final population ("Result_Score")
// and this game's coins ("Result_Coin"), each number digit-grouped in place of the "*", and the
// restart button, which starts a new game; paying the coins into the wallet, the count-ups and the
// other buttons come with the result rules.
//
// Scene objects: the population label "Popup/BackgroundImage/PopulationText", this game's coins
// "Popup/BackgroundImage/CoinText", the restart button "Popup/BackgroundImage/RestartButton".
#include <cstdint>

#include "engine/core/InstanceState.h"
#include "playscreen/PanelController.h"
#include "engine/core/SharedInstance.h"

class Text;

class ResultUIController : public PanelController, public SharedInstance<ResultUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(ResultUIController)
public:
    void Awake() override;
    void OnDestroy() override;

    // Opens the screen for a finished game of this population.
    void SetOnResultUI(int32_t population);
    void CloseUI();
    // The restart button: closes the screen, has the play scene start a new game
    // (PlaySceneCommands::RestartGame) and shows the play screen.
    void RestartGame();
    int32_t GetPopulation() const { return _population.Get(); }
    // This game's coins: 6 % of the population, rounded down.
    static int32_t GetResultCoin(int32_t population);
    int32_t GetCoin() const { return _coin.Get(); }

private:
    InstanceState<Text*> _populationText;
    InstanceState<Text*> _thisGameCoinText;
    InstanceState<int32_t> _coin{0};
    InstanceState<int32_t> _population{0};
};
