#include "playscreen/GameOverUIController.h"

#include "data/GameDataManager.h"
#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "playscreen/AndroidBackButtonManager.h"
#include "playscreen/PlaySceneUIController.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(GameOverUIController)

namespace {
void PlaySfx(SfxType type) {
    if (TesselAudioManager::_sharedInstance) TesselAudioManager::_sharedInstance->PlaySfx(type);
}
}  // namespace

void GameOverUIController::Awake() {
    _sharedInstance = this;
    if (GameObject* ok = GetGameObject()->Find("Popup/OkButton")) _okButton = ok->GetComponent<Button>();
    if (_okButton) _okButton->AddListener([this] { OnOkButton(); });
}

void GameOverUIController::Start() { ClosePanel(); }

void GameOverUIController::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void GameOverUIController::SetOnUI() {
    PlaySfx(SfxType::Warning);
    SetOnPanel();
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        {this, "BackButtonEvent", [this] { BackButtonEvent(); }});
}

void GameOverUIController::OnOkButton() {
    PlaySfx(SfxType::UI_Button);
    CloseUI();
    GameDataManager::GetSharedInstance()._playerStat._isCantMovePopup = true;
}

void GameOverUIController::BackButtonEvent() {
    GameDataManager::GetSharedInstance()._playerStat._isCantMovePopup = true;
    CloseUI();
}

void GameOverUIController::CloseUI() {
    if (!GameDataManager::GetSharedInstance()._playerStat._isAdViewSort && PlaySceneUIController::_sharedInstance)
        PlaySceneUIController::_sharedInstance->SetOnOffAdSortUI(true);
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent({this, "BackButtonEvent", {}});
    ClosePanel();
}
