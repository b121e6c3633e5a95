#include "playscreen/ResultUIController.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

QUILLBY_REGISTER_COMPONENT(ResultUIController)

void ResultUIController::Awake() {
    _sharedInstance = this;
    if (GameObject* label = GetGameObject()->Find("Popup/BackgroundImage/PopulationText"))
        _populationText = label->GetComponent<Text>();
}

void ResultUIController::Start() { ClosePanel(); }

void ResultUIController::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void ResultUIController::SetOnResultUI(int32_t population) {
    _population = population;
    if (_populationText) _populationText->SetText(std::to_string(population));
    SetOnPanel();
}

void ResultUIController::CloseUI() { ClosePanel(); }
