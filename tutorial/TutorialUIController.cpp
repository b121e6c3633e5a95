/*
 * Shows and hides the tutorial through its game object's active flag: SetOnUI stores the run kind
 * before activating, CloseUI leaves it stored, and the shared instance is held from Awake to
 * OnDestroy.
 */
#include "tutorial/TutorialUIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

QUILLBY_REGISTER_COMPONENT(TutorialUIController)

void TutorialUIController::Awake() { ClaimSharedInstance(); }

void TutorialUIController::OnDestroy() { ReleaseSharedInstance(); }

void TutorialUIController::SetOnUI(bool isFirstTutorial) {
    _isFirstTutorial = isFirstTutorial;
    GetGameObject()->SetActive(true);
}

void TutorialUIController::CloseUI() { GetGameObject()->SetActive(false); }

bool TutorialUIController::GetIsActive() const { return GetGameObject()->IsActiveSelf(); }
