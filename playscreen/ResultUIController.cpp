#include "playscreen/ResultUIController.h"

#include <string>

#include "board/PlaySceneCommands.h"
#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "playscreen/PlaySceneUIController.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(ResultUIController)

void ResultUIController::Awake() {
    PanelController::Awake();
    _sharedInstance = this;
    if (GameObject* label = GetGameObject()->Find("Popup/BackgroundImage/PopulationText"))
        _populationText = label->GetComponent<Text>();
    if (GameObject* restart = GetGameObject()->Find("Popup/BackgroundImage/RestartButton"))
        if (auto* button = restart->GetComponent<Button>()) button->AddListener([this] { RestartGame(); });
}

void ResultUIController::RestartGame() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    CloseUI();
    if (PlaySceneCommands* scene = PlaySceneCommands::GetCurrent()) scene->RestartGame();
    if (PlaySceneUIController::_sharedInstance) PlaySceneUIController::_sharedInstance->SetOnUI();
}

void ResultUIController::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void ResultUIController::SetOnResultUI(int32_t population) {
    _population = population;
    if (_populationText) _populationText->SetText(std::to_string(population));
    SetOnPanel();
}

void ResultUIController::CloseUI() { ClosePanel(); }
