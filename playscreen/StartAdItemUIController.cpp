/*
 * Shows and hides the offer by switching its own object's active flag, which IsOnUI reads back, so
 * no separate open state can drift from it.
 */
#include "playscreen/StartAdItemUIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

QUILLBY_REGISTER_COMPONENT(StartAdItemUIController)

void StartAdItemUIController::Awake() { ClaimSharedInstance(); }

void StartAdItemUIController::OnDestroy() { ReleaseSharedInstance(); }

void StartAdItemUIController::SetOnUI() { GetGameObject()->SetActive(true); }

void StartAdItemUIController::CloseUI() { GetGameObject()->SetActive(false); }

bool StartAdItemUIController::IsOnUI() const { return GetGameObject()->IsActiveSelf(); }
