#include "playscreen/ResultUIController.h"

#include <string>

#include "board/PlaySceneCommands.h"
#include "data/Utility.h"
#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "playscreen/PlaySceneUIController.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(ResultUIController)

void ResultUIController::Awake() {
    PanelController::Awake();
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _populationText = self->RequireComponent<Text>("Popup/BackgroundImage/PopulationText");
    _thisGameCoinText = self->RequireComponent<Text>("Popup/BackgroundImage/CoinText");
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
    _coin = GetResultCoin(population);
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    texts.SetLabelLocalizationWithReplace("Result_Score", _populationText, "*", Utility::GetDecimalMarkNumber(population));
    texts.SetLabelLocalizationWithReplace("Result_Coin", _thisGameCoinText, "*", Utility::GetDecimalMarkNumber(_coin));
    SetOnPanel();
}

int32_t ResultUIController::GetResultCoin(int32_t population) {
    // 6 % in 32-bit floating point, truncated: equal to population * 6 / 100 rounded down for
    // every population up to 3,000,000.
    return static_cast<int32_t>(static_cast<float>(population) * 0.06f);
}

void ResultUIController::CloseUI() { ClosePanel(); }
