#pragma once
// The result screen opened when a game ends. For now it shows the final population and the
// restart button, which starts a new game; the coin reward, the count-ups and the other buttons
// come with the result rules.
//
// Scene objects: the population label "Popup/BackgroundImage/PopulationText", the restart button
// "Popup/BackgroundImage/RestartButton".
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

private:
    InstanceState<Text*> _populationText;
    InstanceState<int32_t> _population = 0;
};
