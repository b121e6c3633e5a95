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
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _populationText = self->RequireComponent<Text>("Popup/BackgroundImage/PopulationText");
    if (auto* button = self->RequireComponent<Button>("Popup/BackgroundImage/RestartButton"))
        button->AddListener([this] { RestartGame(); });
}

void ResultUIController::RestartGame() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    CloseUI();
    if (PlaySceneCommands* scene = PlaySceneCommands::GetCurrent()) scene->RestartGame();
    if (PlaySceneUIController::_sharedInstance) PlaySceneUIController::_sharedInstance->SetOnUI();
}

void ResultUIController::OnDestroy() { ReleaseSharedInstance(); }

void ResultUIController::SetOnResultUI(int32_t population) {
    _population = population;
    if (_populationText) _populationText->SetText(std::to_string(population));
    SetOnPanel();
}

void ResultUIController::CloseUI() { ClosePanel(); }
