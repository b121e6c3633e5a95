#include "playscreen/PanelController.h"

#include "engine/core/GameObject.h"

bool PanelController::IsPanelOn() const { return GetGameObject() && GetGameObject()->IsActiveSelf(); }

void PanelController::SetOnPanel() {
    GameObject* self = GetGameObject();
    self->SetActive(true);
    self->SetLocalPosition({0, 0, 0});
}

void PanelController::ClosePanel() {
    GameObject* self = GetGameObject();
    self->SetActive(false);
    self->SetLocalPosition({0, kParkedY, 0});
}
