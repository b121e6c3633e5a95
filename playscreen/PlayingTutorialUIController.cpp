#include "playscreen/PlayingTutorialUIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

QUILLBY_REGISTER_COMPONENT(PlayingTutorialUIController)

void PlayingTutorialUIController::Awake() { _sharedInstance = this; }

void PlayingTutorialUIController::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void PlayingTutorialUIController::SetOnUI(PlayingTutorialType tutorialType) {
    _playingTutorialType = tutorialType;
    GetGameObject()->SetActive(true);
}

void PlayingTutorialUIController::CloseUI() { GetGameObject()->SetActive(false); }

bool PlayingTutorialUIController::IsOnUI() const { return GetGameObject()->IsActiveSelf(); }
