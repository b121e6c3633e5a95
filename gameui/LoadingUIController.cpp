#include "gameui/LoadingUIController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameui/SpriteChangeController.h"

QUILLBY_REGISTER_COMPONENT(LoadingUIController)

namespace {
constexpr const char* kBackButtonEvent = "BackButtonEvent";
// Summed frame times reach 0.1 s a hair early or late; treat that as reached.
constexpr float kTimeTolerance = 1e-6f;
}  // namespace

void LoadingUIController::Awake() {
    PanelController::Awake();
    _sharedInstance = this;
    _loadingImage = GetGameObject()->RequireComponent<SpriteChangeController>("Popup/LoadingImage");
}

void LoadingUIController::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void LoadingUIController::SetOnUI() {
    SetOnPanel();
    SetPanelBackButtonEvent(kBackButtonEvent, [this] { BackButtonEvent(); });
}

void LoadingUIController::CloseUI() {
    ClosePanel();
    RemovePanelBackButtonEvent(kBackButtonEvent);
}

void LoadingUIController::BackButtonEvent() {
    // The key press took the handler off the stack; while the overlay shows it goes back on top.
    if (IsPanelOn()) SetPanelBackButtonEvent(kBackButtonEvent, [this] { BackButtonEvent(); });
}

void LoadingUIController::Update() {
    _aniTime = _aniTime + Time::GetDeltaTime();
    if (_aniTime < kFrameTime - kTimeTolerance) return;
    _aniTime = 0.0f;
    _index = _index == 0 ? 1 : 0;
    if (_loadingImage) _loadingImage->SetSprite(_index, true);
}

void LoadingUIController::SetOnOff(bool isOn) {
    LoadingUIController* loading = _sharedInstance;
    if (!loading) return;
    if (isOn) loading->SetOnUI();
    else loading->CloseUI();
}
