#include "playscreen/GameOverUIController.h"

#include "board/GameOverRule.h"
#include "data/GameDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "playscreen/PlaySceneUIController.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(GameOverUIController)

namespace {
constexpr const char* kBackButtonEvent = "BackButtonEvent";
}  // namespace

void GameOverUIController::Awake() {
    PanelController::Awake();
    ClaimSharedInstance();
    _okButton = GetGameObject()->RequireComponent<Button>("Popup/OkButton");
    Button::Bind(_okButton, "Popup/OkButton", [this] { OnOkButton(); });
}

void GameOverUIController::OnDestroy() { ReleaseSharedInstance(); }

void GameOverUIController::SetOnUI() {
    TesselAudioManager::Cue(SfxType::Warning);
    SetOnPanel();
    SetPanelBackButtonEvent(kBackButtonEvent, [this] { BackButtonEvent(); });
}

void GameOverUIController::OnOkButton() {
    TesselAudioManager::Cue(SfxType::UI_Button);
    CloseUI();
    GameOverRule::OnWarningDismissed(GameDataManager::GetSharedInstance()._playerStat);
}

void GameOverUIController::BackButtonEvent() {
    GameOverRule::OnWarningDismissed(GameDataManager::GetSharedInstance()._playerStat);
    CloseUI();
}

void GameOverUIController::CloseUI() {
    // The sort offer depends on _isAdViewSort still being false and on the play screen existing.
    if (!GameDataManager::GetSharedInstance()._playerStat._isAdViewSort && PlaySceneUIController::_sharedInstance)
        PlaySceneUIController::_sharedInstance->SetOnOffAdSortUI(true);
    // After OK the handler is still stacked; after a back press it may already be popped, and the
    // removal then finds nothing.
    RemovePanelBackButtonEvent(kBackButtonEvent);
    ClosePanel();
}
