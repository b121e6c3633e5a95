/*
 * Shows and hides the shared in-play tutorial screen by switching its object on and off, and
 * remembers which tutorial was asked for.
 */
#include "playscreen/PlayingTutorialUIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

QUILLBY_REGISTER_COMPONENT(PlayingTutorialUIController)

void PlayingTutorialUIController::Awake() { ClaimSharedInstance(); }

void PlayingTutorialUIController::OnDestroy() { ReleaseSharedInstance(); }

// The type is stored before activation, so code that runs as the object becomes active already
// reads the new one.
void PlayingTutorialUIController::SetOnUI(PlayingTutorialType tutorialType) {
    _playingTutorialType = tutorialType;
    GetGameObject()->SetActive(true);
}

void PlayingTutorialUIController::CloseUI() { GetGameObject()->SetActive(false); }

bool PlayingTutorialUIController::IsOnUI() const { return GetGameObject()->IsActiveSelf(); }
