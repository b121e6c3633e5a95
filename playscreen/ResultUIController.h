#pragma once
// The result screen opened when a game ends. For now it shows the final population and the
// restart button, which starts a new game; the coin reward, the count-ups and the other buttons
// come with the result rules.
//
// Scene objects: the population label "Popup/BackgroundImage/PopulationText", the restart button
// "Popup/BackgroundImage/RestartButton".
#include <cstdint>

#include "playscreen/PanelController.h"

class Text;

class ResultUIController : public PanelController {
    QUILLBY_COMPONENT(ResultUIController)
public:
    static inline ResultUIController* _sharedInstance = nullptr;

    ResultUIController() = default;
    ResultUIController(const ResultUIController& o) : PanelController(o) {}

    void Awake() override;
    void OnDestroy() override;

    // Opens the screen for a finished game of this population.
    void SetOnResultUI(int32_t population);
    void CloseUI();
    // The restart button: closes the screen, has the play scene start a new game
    // (PlaySceneCommands::RestartGame) and shows the play screen.
    void RestartGame();
    int32_t GetPopulation() const { return _population; }

private:
    Text* _populationText = nullptr;
    int32_t _population = 0;
};
