#include "gameui/PanelController.h"

#include "engine/core/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "gameui/AndroidBackButtonManager.h"

void PanelController::Awake() {
    GameObject* self = GetGameObject();
    _panelAnimation = self->RequireComponent<AnimationPlayer>();
    _panelGroup = self->RequireComponent<CanvasGroup>();
}

void PanelController::Start() {
    if (!_isPanelOn) HidePanel();
}

void PanelController::OnDisable() { _closeHandle = SequenceHandle{}; }

void PanelController::SetOnPanel() {
    if (_closeHandle.Get().IsValid()) StopSequence(_closeHandle);
    _closeHandle = SequenceHandle{};
    _isPanelOn = true;
    GameObject* self = GetGameObject();
    self->SetActive(true);
    self->SetLocalPosition({0, 0, 0});
    if (_panelGroup) _panelGroup->SetBlocksRaycasts(true);
    if (_panelAnimation) _panelAnimation->Play(kAppearClip);
}

void PanelController::ClosePanel() {
    _isPanelOn = false;
    GameObject* self = GetGameObject();
    if (!self->IsActiveSelf()) {
        HidePanel();
        return;
    }
    if (_closeHandle.Get().IsValid()) return;  // already closing
    // The fading panel no longer takes the pointer: a second tap reaches what lies below.
    if (_panelGroup) _panelGroup->SetBlocksRaycasts(false);
    if (_panelAnimation) _panelAnimation->Play(kDisappearClip);
    _closeHandle = StartSequence(DelayDeactive());
}

void PanelController::HidePanel() {
    if (_closeHandle.Get().IsValid()) StopSequence(_closeHandle);
    _closeHandle = SequenceHandle{};
    _isPanelOn = false;
    GameObject* self = GetGameObject();
    self->SetActive(false);
    self->SetLocalPosition({0, kParkedY, 0});
}

Sequence PanelController::DelayDeactive() {
    co_await Wait(kCloseDelay);
    _closeHandle = SequenceHandle{};
    HidePanel();
}

void PanelController::SetPanelBackButtonEvent(std::string_view operation, std::function<void()> handler) {
    AndroidBackButtonManager& backButton = AndroidBackButtonManager::GetSharedInstance();
    backButton.RemoveBackButtonEvent({this, operation, {}});
    backButton.SetBackButtonEvent({this, operation, std::move(handler)});
}

void PanelController::RemovePanelBackButtonEvent(std::string_view operation) {
    if (AndroidBackButtonManager* backButton = AndroidBackButtonManager::_sharedInstance)
        backButton->RemoveBackButtonEvent({this, operation, {}});
}
